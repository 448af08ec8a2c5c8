#include "main_production.h"
#include <QtGlobal>

extern "C" int kestory_app_main(QQuickView *view, int argc, char **argv)
{
    Q_UNUSED(view);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return 0;
}
