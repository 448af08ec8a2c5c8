#pragma once

#include <QVariantMap>

// The values the configuration falls back to when the environment map lacks a key.
struct DefaultConfig
{
    static QVariantMap appConfig() { return {}; }
    static QVariantMap serverConfig() { return {}; }
    static QVariantMap lightConfig() { return {}; }
    static QVariantMap darkConfig() { return {}; }
};
