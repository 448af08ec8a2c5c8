#include "quick_test_view.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTest>

QuickTestView::QuickTestView(const QByteArray &qml, QSize size) : m_view(std::make_unique<QQuickView>())
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
    QQmlComponent component(m_view->engine());
    component.setData(qml, QUrl(QStringLiteral("file:///screen_test.qml")));
    if (component.isError())
        qFatal("%s", qPrintable(component.errorString()));
    m_view->setContent(component.url(), &component, component.create());
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        qFatal("the test window was not exposed");
}

namespace {

// Items made by loaders and repeaters are found through the visual tree, not the object tree.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

QQuickItem *QuickTestView::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> QuickTestView::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    collect(root(), objectName, found);
    return found;
}

void QuickTestView::tap(QPointF windowPoint)
{
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, windowPoint.toPoint());
}

QPointF QuickTestView::centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}
