#pragma once

#include <qcoro/qcorotask.h>

// Fills the service registry in its fixed order and wires the log-out on a refused token.
QCoro::Task<> configureDependencies();
