#pragma once

#include "routes/navigator.h"
#include "routes/route.h"

#include <QMap>
#include <QPointer>
#include <QUrl>

#include <optional>

// The one key of the application's navigator: code outside the screens reaches the
// navigator through it. The navigator is mounted while the key refers to a live one.
class NavigatorKey
{
public:
    Navigator *currentState() const { return m_navigator.data(); }
    bool isMounted() const { return !m_navigator.isNull(); }
    void attach(Navigator *navigator) { m_navigator = navigator; }

private:
    QPointer<Navigator> m_navigator;
};

// The route names, the table of routes without an argument and the generator of routes.
struct Routes
{
    static inline const QString splash = QStringLiteral("/splash");
    static inline const QString login = QStringLiteral("/login");
    static inline const QString intro = QStringLiteral("/intro");
    static inline const QString home = QStringLiteral("/home");
    static inline const QString services = QStringLiteral("/services");
    static inline const QString customer = QStringLiteral("/customer");
    static inline const QString complete = QStringLiteral("/complete");

    static NavigatorKey &navigatorKey();

    // The five routes that take no argument, with their screens.
    static const QMap<QString, QUrl> &routes();

    // "/customer" and "/complete" with a Customer argument, else the table's routes (whatever
    // their argument); nothing for any other request.
    static std::optional<QUrl> onGenerateRoute(const RouteSettings &settings);

    // The screen of a route whose screen is not built yet: a plain page naming the route.
    static QUrl placeholderScreen();
};
