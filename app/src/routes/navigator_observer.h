/*
 * Pure virtual callbacks, one each for push, pop, replace and remove. The previous route is
 * optional, so an implementation must handle its absence, and the virtual destructor allows
 * deleting observers through this base.
 */
#pragma once

#include "routes/route.h"

#include <optional>

// Told of every change of a navigator's stack.
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const Route &route, const std::optional<Route> &previous) = 0;
    virtual void didPop(const Route &route, const std::optional<Route> &previous) = 0;
    virtual void didReplace(const Route &newRoute, const Route &oldRoute) = 0;
    virtual void didRemove(const Route &route, const std::optional<Route> &previous) = 0;
};
