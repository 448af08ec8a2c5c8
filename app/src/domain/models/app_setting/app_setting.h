#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// Application settings of the shop.
struct AppSetting
{
    QString id;
    // Which completion sound to play.
    qint64 audio = 0;
    bool activeBirthdayPopup = true;
    // Rich text of the birthday prompt (a Delta document as JSON text).
    QString birthdayPopup;
    bool hidePoints = false;

    struct Changes
    {
        std::optional<QString> id;
        std::optional<qint64> audio;
        std::optional<bool> activeBirthdayPopup;
        std::optional<QString> birthdayPopup;
        std::optional<bool> hidePoints;
    };

    // Decodes {"_id", "audio", "active_birthday_popup", "birthday_popup", "hide_points"}.
    static AppSetting fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    AppSetting copyWith(const Changes &changes) const;

    bool operator==(const AppSetting &other) const = default;
};

size_t qHash(const AppSetting &setting, size_t seed = 0);
