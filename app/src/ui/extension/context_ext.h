#pragma once

#include "ui/layout/responsive.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

// Values that depend on where a screen is shown.
class ContextExt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The first value on desktop, the third on tablet, the second on mobile.
    template<typename T>
    static T responsive(qreal windowWidth, const T &desktop, const T &mobile, const T &tablet)
    {
        switch (Responsive::classOf(windowWidth)) {
        case Responsive::Desktop:
            return desktop;
        case Responsive::Tablet:
            return tablet;
        case Responsive::Mobile:
            break;
        }
        return mobile;
    }

    template<typename T>
    static T responsive(const QQuickItem *context, const T &desktop, const T &mobile, const T &tablet)
    {
        return responsive(Responsive::windowWidthOf(context), desktop, mobile, tablet);
    }

    // From QML: ContextExt.responsive(Window.width, 48, 42, 48).
    Q_INVOKABLE static QVariant responsive(qreal windowWidth, const QVariant &desktop, const QVariant &mobile,
                                           const QVariant &tablet)
    {
        return responsive<QVariant>(windowWidth, desktop, mobile, tablet);
    }

    // The primary colour of the theme in effect.
    Q_INVOKABLE static QColor primaryColor();

    static ContextExt *create(QQmlEngine *, QJSEngine *) { return new ContextExt; }
};
