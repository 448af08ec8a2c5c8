#pragma once

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
class QQmlEngine;
class QJSEngine;

// Where a popup menu opens under the control it belongs to.
class PopupLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qreal screenMargin = 8;

    // The anchor of a control: from its bottom-left corner to the point one control-height
    // below its bottom-right corner, in the coordinates of the window.
    static QRectF anchorOf(const QQuickItem *control);

    // The room a popup may take: the overlay less the margin and the view padding on every side.
    static QSizeF maxSize(QSizeF overlay, QMarginsF viewPadding = {});

    // The popup's top-left corner in overlay coordinates. Horizontally it starts at the
    // anchor's left edge when the anchor is nearer the overlay's left edge and ends at the
    // anchor's right edge when it is nearer the right edge (a tie follows the text
    // direction); vertically it starts at the anchor's top, directly under the control. It
    // is then moved inside the screen area nearest the anchor's centre (the whole overlay
    // when none are given) to keep the margin plus the view padding from every edge.
    static QPointF position(QRectF anchor, QSizeF overlay, QSizeF popup, QMarginsF viewPadding = {},
                            Qt::LayoutDirection direction = Qt::LeftToRight, const QList<QRectF> &screens = {});

    // The same for QML, with no view padding and one screen.
    Q_INVOKABLE static QPointF place(const QRectF &anchor, const QSizeF &overlay, const QSizeF &popup,
                                     bool rightToLeft = false)
    {
        return position(anchor, overlay, popup, {}, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    Q_INVOKABLE static QRectF anchorRect(QQuickItem *control) { return anchorOf(control); }
    Q_INVOKABLE static QSizeF maxSizeIn(const QSizeF &overlay) { return maxSize(overlay); }

    static PopupLayout *create(QQmlEngine *, QJSEngine *) { return new PopupLayout; }
};
