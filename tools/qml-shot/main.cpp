// qml-shot FILE.qml OUT.png [WIDTH HEIGHT] [WAIT_MS]
// Shows the QML file (which may import Kestory) in an offscreen window of the given size
// (1280 × 896 by default), waits, and saves what the window shows.
#include "toast/toast.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qml-shot FILE.qml OUT.png [WIDTH HEIGHT] [WAIT_MS]\n");
        return 2;
    }
    const int width = args.size() > 4 ? args.at(3).toInt() : 1280;
    const int height = args.size() > 4 ? args.at(4).toInt() : 896;
    const int waitMs = args.size() > 5 ? args.at(5).toInt() : 800;

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    Toast::instance(); // loads the application library with its QML module
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(width, height);
    view.setSource(QUrl::fromLocalFile(args.at(1)));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.show();
    QTimer::singleShot(waitMs, &application, [&] {
        const bool saved = view.grabWindow().save(args.at(2));
        application.exit(saved ? 0 : 1);
    });
    return application.exec();
}
