/*
 * Builds a QQuickView from a QML byte string in the constructor, then lets tests look items up by
 * objectName, tap points of the window and save screenshots. Every lookup walks the visual tree
 * from the window's content item, so find and findAll see whatever the view shows at that moment,
 * popups included, and give items in pre-order.
 */
#include "quick_test_view.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTest>

QuickTestView::QuickTestView(const QByteArray &qml, QSize size) : m_view(std::make_unique<QQuickView>())
{
    // The Basic style is chosen before the component is compiled, since the style has to be set
    // before QML that uses the controls loads.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
    QQmlComponent component(m_view->engine());
    // The made-up file URL gives the inline QML a base location for relative references and a name
    // in error messages.
    component.setData(qml, QUrl(QStringLiteral("file:///screen_test.qml")));
    // A QML error ends the whole test run with the engine's message instead of leaving an empty
    // view behind.
    if (component.isError())
        qFatal("%s", qPrintable(component.errorString()));
    m_view->setContent(component.url(), &component, component.create());
    m_view->show();
    // Later taps and grabs need a window that has been exposed and rendered.
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        qFatal("the test window was not exposed");
}

namespace {

// Parent before children, depth first, so find() returns the first match met walking down and then
// across the tree.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

QList<QQuickItem *> findItems(QQuickWindow &window, const QString &objectName)
{
    // From the window's content item: popups live in its overlay, beside the root object.
    QList<QQuickItem *> found;
    collect(window.contentItem(), objectName, found);
    return found;
}

QQuickItem *QuickTestView::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    // nullptr when no item has the name; with several, the first in tree order.
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> QuickTestView::findAll(const QString &objectName) const
{
    return findItems(*m_view, objectName);
}

void QuickTestView::tap(QPointF windowPoint)
{
    // toPoint rounds to whole pixels, so a centre of (100.4, 40.6) is clicked at (100, 41).
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, windowPoint.toPoint());
}

void QuickTestView::saveShot(const QString &name, int settleMs)
{
    // An empty variable turns screenshots off, and the method returns without waiting.
    const QString folder = qEnvironmentVariable("KESTORY_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(settleMs);
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    if (!m_view->grabWindow().save(path))
        qWarning("could not save %s", qPrintable(path));
}

void QuickTestView::addWindowSizes()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("desktop") << QSize(1280, 896);
    QTest::newRow("tablet") << QSize(800, 1280);
}

QPointF QuickTestView::centreOf(const QQuickItem *item)
{
    // For an unrotated, unscaled item 200 × 50 placed at (10, 20) this gives (110, 45).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}
