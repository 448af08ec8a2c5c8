#pragma once

#include "routes/navigator_observer.h"

#include <QList>

// The routes in the order they were pushed. Only pushes and pops count: a replaced page
// stays the top, and routes removed below a new page stay in the history.
class NavigationHistoryObserver : public NavigatorObserver
{
public:
    // The one process-wide observer.
    static NavigationHistoryObserver &instance();

    const QList<Route> &history() const { return m_history; }
    // The last pushed route still in the history.
    std::optional<Route> top() const;

    void didPush(const Route &route, const std::optional<Route> &previous) override;
    void didPop(const Route &route, const std::optional<Route> &previous) override;
    void didReplace(const Route &, const Route &) override { }
    void didRemove(const Route &, const std::optional<Route> &) override { }

    NavigationHistoryObserver() = default;

private:
    QList<Route> m_history;
};
