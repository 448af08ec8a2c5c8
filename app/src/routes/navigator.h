#pragma once

#include "routes/navigator_observer.h"
#include "routes/route.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <stdexcept>

// A push of a name that resolves to no route.
class RouteNotFoundError : public std::runtime_error
{
public:
    explicit RouteNotFoundError(const QString &name);
};

// The one stack of pages and dialogs. Pages are made from route names by the route
// generator it is given; the QML host draws the stack (the pages from the top-most page up,
// with the dialogs above it).
class Navigator : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app root owns the navigator")
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(int topPageIndex READ topPageIndex NOTIFY stackChanged)
    Q_PROPERTY(QString topName READ topName NOTIFY stackChanged)

public:
    enum Roles { NameRole = Qt::UserRole + 1, ArgumentRole, ScreenRole, IsDialogRole, RouteIdRole };

    using RouteGenerator = std::function<std::optional<QUrl>(const RouteSettings &)>;

    explicit Navigator(RouteGenerator generator, QObject *parent = nullptr);

    void addObserver(NavigatorObserver *observer) { m_observers.append(observer); }

    // By route name, with an optional argument. A name that makes no route throws
    // RouteNotFoundError. (Screens navigate through a NavigatorHandle, which turns it into a
    // JavaScript error.)
    void pushNamed(const QString &name, const QVariant &argument = {});
    void pushReplacementNamed(const QString &name, const QVariant &argument = {});
    void pushNamedAndRemoveAll(const QString &name, const QVariant &argument = {});
    // A page or a dialog made from a screen directly; it carries no name.
    void pushPage(const QUrl &screen, const QVariant &argument = {});
    void pushReplacementPage(const QUrl &screen, const QVariant &argument = {});
    void showDialog(const QUrl &dialog, const QVariant &argument = {});
    void pop();
    void popUntilFirst();

    const QList<Route> &routes() const { return m_routes; }
    int depth() const { return int(m_routes.size()); }
    int topPageIndex() const;
    QString topName() const { return m_routes.isEmpty() ? QString() : m_routes.last().name; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void stackChanged();

private:
    Route makeNamed(const QString &name, const QVariant &argument) const;
    Route make(const QUrl &screen, const QVariant &argument, bool isDialog) const;
    std::optional<Route> topRoute() const;
    void push(Route route);
    void replaceTop(Route route);

    RouteGenerator m_generator;
    QList<Route> m_routes;
    QList<NavigatorObserver *> m_observers;
    mutable int m_nextId = 1;
};
