#include "main_production.h"

#include "bootstrap.h"
#include "env.h"
#include "platform/platform_services.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

void appMain()
{
    bootstrap(production());
}

extern "C" int kestory_app_main(QQuickView *view, int argc, char **argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    // Our own look on the Basic style, the same on every machine.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    registerNativePlugins(makeQuickAppView(view));
    appMain();
    return 0;
}
