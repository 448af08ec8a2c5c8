#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// The server's meta data. One current instance, instant(), is shared by the whole program;
// the master data service replaces it.
struct MasterData
{
    QString version = QStringLiteral("0.1");
    // Base address of uploaded files, ending in "/".
    QString staticUrl = defaultStaticUrl();
    QString shortLink = defaultShortLink();

    struct Changes
    {
        std::optional<QString> version;
        std::optional<QString> staticUrl;
        std::optional<QString> shortLink;
    };

    // Decodes {"version", "static_url", "short_link"}; missing keys take the defaults.
    static MasterData fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    MasterData copyWith(const Changes &changes) const;

    // The current master data; the record of defaults until setInstant is called.
    static const MasterData &instant();
    static void setInstant(const MasterData &data);

    // The deployment's static-files base address and short-link base.
    static QString defaultStaticUrl();
    static QString defaultShortLink();

    bool operator==(const MasterData &other) const = default;
};

size_t qHash(const MasterData &data, size_t seed = 0);
