#pragma once

#include <QQuickItem>
#include <QQuickView>
#include <QString>

#include <memory>

// The items of that name in the window, pages and popups alike. Items made by loaders and
// repeaters are found through the visual tree, not the object tree.
QList<QQuickItem *> findItems(QQuickWindow &window, const QString &objectName);

// An offscreen window that shows a piece of QML with the application's module importable,
// for screen tests.
class QuickTestView
{
public:
    explicit QuickTestView(const QByteArray &qml, QSize size = {1280, 896});

    QQuickView &view() { return *m_view; }
    QQuickItem *root() const { return m_view->rootObject(); }
    QQuickItem *find(const QString &objectName) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    // Taps (press and release) at a point of the window.
    void tap(QPointF windowPoint);
    // Saves what the window shows as NAME.png in the folder KESTORY_SHOT_DIR names, when it is
    // set, after letting animations settle for settleMs: screenshots for a person to look at,
    // never compared.
    void saveShot(const QString &name, int settleMs = 300);
    // The window sizes screens are checked at, as a test's data column "window": desktop
    // (1280 × 896) and tablet (800 × 1280).
    static void addWindowSizes();
    // The centre of an item in window coordinates.
    static QPointF centreOf(const QQuickItem *item);

private:
    std::unique_ptr<QQuickView> m_view;
};
