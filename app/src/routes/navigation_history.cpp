/*
 * Records pushed routes in a list and drops the last one on each pop, so top() is the latest push
 * not yet popped.
 */
#include "routes/navigation_history.h"

NavigationHistoryObserver &NavigationHistoryObserver::instance()
{
    static NavigationHistoryObserver observer;
    return observer;
}

std::optional<Route> NavigationHistoryObserver::top() const
{
    if (m_history.isEmpty())
        return std::nullopt;
    return m_history.last();
}

void NavigationHistoryObserver::didPush(const Route &route, const std::optional<Route> &)
{
    m_history.append(route);
}

void NavigationHistoryObserver::didPop(const Route &, const std::optional<Route> &)
{
    // A pop on an empty history is ignored.
    if (!m_history.isEmpty())
        m_history.removeLast();
}
