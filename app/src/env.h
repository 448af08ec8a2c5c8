#pragma once

#include <QVariantMap>

// The environment map the kiosk ships with. Its server base address is the deployment's.
QVariantMap production();
