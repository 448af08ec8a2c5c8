#pragma once

class QQuickView;

// The entry of the application: runs the start-up sequence with the production environment
// and returns without waiting for it.
void appMain();

// What the host calls once its window exists: registers the platform services for the
// window, then runs appMain(). The arguments are accepted and ignored.
extern "C" int kestory_app_main(QQuickView *view, int argc, char **argv);
