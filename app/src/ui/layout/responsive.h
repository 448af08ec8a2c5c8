#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

// The screen width classes, measured on the window's logical width: desktop from 992 px,
// tablet from 600 px, mobile below.
//
// From QML pass the window's width so that bindings follow resizes:
//     scale: Responsive.isMobile(Window.width) ? 1.0 : 1.1
class Responsive : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum WidthClass { Mobile, Tablet, Desktop };
    Q_ENUM(WidthClass)

    static constexpr qreal desktopMinWidth = 992;
    static constexpr qreal tabletMinWidth = 600;

    static WidthClass classOf(qreal windowWidth);
    // The width of the item's window, or the item's own width while it has no window.
    static qreal windowWidthOf(const QQuickItem *context);

    Q_INVOKABLE static Responsive::WidthClass widthClass(qreal windowWidth) { return classOf(windowWidth); }
    Q_INVOKABLE static bool isDesktop(qreal windowWidth) { return classOf(windowWidth) == Desktop; }
    Q_INVOKABLE static bool isTablet(qreal windowWidth) { return classOf(windowWidth) == Tablet; }
    Q_INVOKABLE static bool isMobile(qreal windowWidth) { return classOf(windowWidth) == Mobile; }

    static bool isDesktop(const QQuickItem *context) { return isDesktop(windowWidthOf(context)); }
    static bool isTablet(const QQuickItem *context) { return isTablet(windowWidthOf(context)); }

    static Responsive *create(QQmlEngine *, QJSEngine *) { return new Responsive; }
};
