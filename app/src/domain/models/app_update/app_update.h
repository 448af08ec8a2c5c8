/*
 * Declares the remote update notice as a plain value with equality, a hash and a copyWith whose
 * Changes struct holds one optional per field.
 */
#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// The update notice of the remote configuration.
struct AppUpdate
{
    QString title;
    QString content;
    qint64 version = 1;
    qint64 minimumVersion = 1;

    // An empty member leaves that field unchanged in copyWith.
    struct Changes
    {
        std::optional<QString> title;
        std::optional<QString> content;
        std::optional<qint64> version;
        std::optional<qint64> minimumVersion;
    };

    // Decodes {"title", "content", "version", "minimum_version"}.
    static AppUpdate fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    AppUpdate copyWith(const Changes &changes) const;

    bool operator==(const AppUpdate &other) const = default;
};

size_t qHash(const AppUpdate &update, size_t seed = 0);
