#pragma once

class QQuickView;

extern "C" int kestory_app_main(QQuickView *view, int argc, char **argv);
