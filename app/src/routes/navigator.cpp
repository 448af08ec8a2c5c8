/*
 * Keeps the route stack as a list model for QML and tells observers of each change. Every public
 * navigation call builds a Route through makeNamed() or make(), which number routes from one
 * counter. The call then goes through push() or replaceTop(). Each of these updates the list
 * inside the matching begin/end model calls, emits stackChanged, and only then notifies observers.
 * pop() never removes the last route. topPageIndex() skips dialogs to find the page drawn beneath
 * them.
 */
#include "routes/navigator.h"


RouteNotFoundError::RouteNotFoundError(const QString &name)
    : std::runtime_error(QStringLiteral("Could not find a generator for route \"%1\"").arg(name).toStdString())
{
}

Navigator::Navigator(RouteGenerator generator, QObject *parent)
    : QAbstractListModel(parent), m_generator(std::move(generator))
{
}

Route Navigator::makeNamed(const QString &name, const QVariant &argument) const
{
    const std::optional<QUrl> screen = m_generator(RouteSettings{name, argument});
    // A generator that returns no screen marks an unknown name; nothing is pushed then.
    if (!screen)
        throw RouteNotFoundError(name);
    Route route = make(*screen, argument, false);
    route.name = name;
    return route;
}

Route Navigator::make(const QUrl &screen, const QVariant &argument, bool isDialog) const
{
    // m_nextId is mutable so that const builders can hand out ids; ids start at 1 and increase on
    // every route made, including routes that are never pushed.
    return Route{m_nextId++, QString(), argument, screen, isDialog};
}

std::optional<Route> Navigator::topRoute() const
{
    if (m_routes.isEmpty())
        return std::nullopt;
    return m_routes.last();
}

void Navigator::push(Route route)
{
    // Taken before the append, so observers get the route that was on top before.
    const std::optional<Route> previous = topRoute();
    beginInsertRows({}, depth(), depth());
    m_routes.append(route);
    endInsertRows();
    Q_EMIT stackChanged();
    for (NavigatorObserver *observer : std::as_const(m_observers))
        observer->didPush(route, previous);
}

void Navigator::replaceTop(Route route)
{
    // With nothing to replace, a replace is a plain push, and observers see didPush.
    if (m_routes.isEmpty()) {
        push(std::move(route));
        return;
    }
    const Route old = m_routes.last();
    const int row = depth() - 1;
    // Removal and insertion are reported separately at the same row, so views drop the old
    // delegate and create a new one.
    beginRemoveRows({}, row, row);
    m_routes.removeLast();
    endRemoveRows();
    beginInsertRows({}, row, row);
    m_routes.append(route);
    endInsertRows();
    Q_EMIT stackChanged();
    for (NavigatorObserver *observer : std::as_const(m_observers))
        observer->didReplace(route, old);
}

void Navigator::pushNamed(const QString &name, const QVariant &argument)
{
    push(makeNamed(name, argument));
}

void Navigator::pushReplacementNamed(const QString &name, const QVariant &argument)
{
    replaceTop(makeNamed(name, argument));
}

void Navigator::pushNamedAndRemoveAll(const QString &name, const QVariant &argument)
{
    const Route route = makeNamed(name, argument);
    // A copy of the old stack, taken before the push, so the new route is not among those removed.
    const QList<Route> removed = m_routes;
    // The new route goes on top first, then the old rows go: with two old routes, rows 0 to 1 are
    // removed and the new route becomes row 0.
    push(route);
    beginRemoveRows({}, 0, int(removed.size()) - 1);
    m_routes.remove(0, removed.size());
    endRemoveRows();
    Q_EMIT stackChanged();
    // Observers hear of removed routes from the top down, each paired with the new route.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        for (NavigatorObserver *observer : std::as_const(m_observers))
            observer->didRemove(*it, route);
}

void Navigator::pushPage(const QUrl &screen, const QVariant &argument)
{
    push(make(screen, argument, false));
}

void Navigator::pushReplacementPage(const QUrl &screen, const QVariant &argument)
{
    replaceTop(make(screen, argument, false));
}

void Navigator::showDialog(const QUrl &dialog, const QVariant &argument)
{
    push(make(dialog, argument, true));
}

void Navigator::pop()
{
    // The first route stays: a navigator is never left empty.
    if (m_routes.size() <= 1)
        return;
    const Route popped = m_routes.last();
    beginRemoveRows({}, depth() - 1, depth() - 1);
    m_routes.removeLast();
    endRemoveRows();
    Q_EMIT stackChanged();
    for (NavigatorObserver *observer : std::as_const(m_observers))
        observer->didPop(popped, topRoute());
}

void Navigator::popUntilFirst()
{
    // Each step is a full pop, so observers get one didPop per route removed.
    while (m_routes.size() > 1)
        pop();
}

int Navigator::topPageIndex() const
{
    // Scans downward past dialogs; with pages A and B and a dialog on top, the result is 1.
    for (int i = depth() - 1; i >= 0; --i)
        if (!m_routes.at(i).isDialog)
            return i;
    // Returns 0 when the stack is empty or holds only dialogs.
    return 0;
}

int Navigator::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root parent has rows.
    return parent.isValid() ? 0 : depth();
}

QVariant Navigator::data(const QModelIndex &index, int role) const
{
    // Rows out of range and unknown roles give an invalid QVariant.
    if (!index.isValid() || index.row() >= depth())
        return {};
    const Route &route = m_routes.at(index.row());
    switch (role) {
    case NameRole:
        return route.name;
    case ArgumentRole:
        return route.argument;
    case ScreenRole:
        return route.screen;
    case IsDialogRole:
        return route.isDialog;
    case RouteIdRole:
        return route.id;
    }
    return {};
}

QHash<int, QByteArray> Navigator::roleNames() const
{
    return {{NameRole, "name"},
            {ArgumentRole, "argument"},
            {ScreenRole, "screen"},
            {IsDialogRole, "isDialog"},
            {RouteIdRole, "routeId"}};
}
