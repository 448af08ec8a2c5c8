#pragma once

#include "config/configurations/configurations.h"

#include <QUrl>

// Typed read-only accessors over the loaded configuration.
struct Config
{
    // The server base address; the empty text gives an empty relative address.
    static QUrl baseUrl() { return QUrl(Configurations::baseUrl()); }
};
