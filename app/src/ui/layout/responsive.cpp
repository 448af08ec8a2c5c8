/*
 * Maps a logical window width to a width class by inclusive thresholds, and finds the width to
 * measure for an item.
 */
#include "ui/layout/responsive.h"

#include <QQuickItem>
#include <QQuickWindow>

Responsive::WidthClass Responsive::classOf(qreal windowWidth)
{
    if (windowWidth >= desktopMinWidth)
        return Desktop;
    if (windowWidth >= tabletMinWidth)
        return Tablet;
    return Mobile;
}

qreal Responsive::windowWidthOf(const QQuickItem *context)
{
    // A null item gives 0, which classifies as Mobile.
    if (!context)
        return 0;
    if (const QQuickWindow *window = context->window())
        return window->width();
    return context->width();
}
