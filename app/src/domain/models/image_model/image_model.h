#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QString>
#include <QUrl>

#include <optional>

// A reference to an image uploaded to the shop server.
struct ImageModel
{
    QString id;
    QString path;

    struct Changes
    {
        std::optional<QString> id;
        std::optional<QString> path;
    };

    // Decodes {"_id", "path"}; JsonDecodeError for a value of the wrong type.
    static ImageModel fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    ImageModel copyWith(const Changes &changes) const;

    // The image's address below the current master data's static base, "" when the id or
    // the path is empty.
    QString url() const;
    // The network address to load (through the disk-cached image loader) when url() is an
    // http(s) address; none otherwise.
    std::optional<QUrl> provider() const;

    bool operator==(const ImageModel &other) const = default;
};

size_t qHash(const ImageModel &image, size_t seed = 0);
