#pragma once

#include <qcoro/qcorotask.h>

#include <QVariantMap>

// The start-up sequence: holds the first frame, initialises Firebase, installs the error
// handlers, loads the configuration, fills the registry, starts the update-notice fetch,
// releases the first frame, sends the system-UI requests, enables the wake lock and shows the
// app root. A failing awaited step ends it: the error is logged, nothing more runs.
QCoro::Task<> bootstrap(QVariantMap environment);

// Starts the update-notice fetch without waiting, then releases the first frame.
QCoro::Task<> initFetchData();

// Full-screen mode, landscape orientations and the dark status-bar style.
QCoro::Task<> setSystemUI();

// The address of the app root.
QUrl appRootUrl();
