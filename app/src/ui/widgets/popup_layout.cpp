/*
 * Computes where popup menus go in window coordinates. anchorOf turns a control into an anchor
 * rectangle and maxSize bounds the popup. position aligns the popup to the anchor, then pushes it
 * inside the nearest screen area.
 */
#include "ui/widgets/popup_layout.h"

#include <QQuickItem>

#include <algorithm>
#include <limits>

QRectF PopupLayout::anchorOf(const QQuickItem *control)
{
    const QPointF bottomLeft = control->mapToScene(QPointF(0, control->height()));
    const QPointF bottomRight = control->mapToScene(QPointF(control->width(), control->height()));
    return QRectF(bottomLeft, QPointF(bottomRight.x(), bottomRight.y() + control->height()));
}

QSizeF PopupLayout::maxSize(QSizeF overlay, QMarginsF viewPadding)
{
    // Clamped at 0, so a tiny overlay yields an empty size; an 800 × 600 overlay with no padding
    // gives 784 × 584.
    return QSizeF(std::max(0.0, overlay.width() - 2 * screenMargin - viewPadding.left() - viewPadding.right()),
                  std::max(0.0, overlay.height() - 2 * screenMargin - viewPadding.top() - viewPadding.bottom()));
}

// Uses the squared distance from the point to each rectangle, which is 0 when the point is inside.
// On ties the earlier screen wins; with no screens, the overlay at the origin is used.
static QRectF screenNearest(QPointF point, QSizeF overlay, const QList<QRectF> &screens)
{
    if (screens.isEmpty())
        return QRectF(QPointF(0, 0), overlay);
    QRectF nearest = screens.first();
    qreal best = std::numeric_limits<qreal>::max();
    for (const QRectF &screen : screens) {
        const qreal dx = std::max({screen.left() - point.x(), 0.0, point.x() - screen.right()});
        const qreal dy = std::max({screen.top() - point.y(), 0.0, point.y() - screen.bottom()});
        const qreal distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

QPointF PopupLayout::position(QRectF anchor, QSizeF overlay, QSizeF popup, QMarginsF viewPadding,
                              Qt::LayoutDirection direction, const QList<QRectF> &screens)
{
    const qreal fromLeft = anchor.left();
    const qreal fromRight = overlay.width() - anchor.right();
    // For an anchor spanning 300..380 in a 400-wide overlay, fromLeft is 300 and fromRight 20, so
    // the popup right-aligns: a 200-wide popup gets x = 180.
    const bool alignLeft = fromLeft < fromRight || (fromLeft == fromRight && direction == Qt::LeftToRight);
    qreal x = alignLeft ? anchor.left() : anchor.right() - popup.width();
    qreal y = anchor.top();

    const QRectF screen = screenNearest(anchor.center(), overlay, screens);
    const qreal left = screen.left() + screenMargin + viewPadding.left();
    const qreal right = screen.right() - screenMargin - viewPadding.right();
    const qreal top = screen.top() + screenMargin + viewPadding.top();
    const qreal bottom = screen.bottom() - screenMargin - viewPadding.bottom();
    // The left limit is checked first, and the right limit only when the popup already starts
    // inside the left one.
    if (x < left)
        x = left;
    else if (x + popup.width() > right)
        x = right - popup.width();
    if (y < top)
        y = top;
    else if (y + popup.height() > bottom)
        y = bottom - popup.height();
    return QPointF(x, y);
}
