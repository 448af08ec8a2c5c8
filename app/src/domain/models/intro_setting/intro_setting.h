#pragma once

#include "core/json.h"
#include "domain/models/converter/image_colors.h"
#include "domain/models/image_model/image_model.h"

#include <QColor>
#include <QHashFunctions>
#include <QString>

#include <optional>

// The attract screen's settings.
struct IntroSetting
{
    // Whether the intro screen is in use.
    bool status = true;
    QString label = QStringLiteral("TAP TO CHECKIN");
    std::optional<QColor> labelColor = QColor::fromRgba(0xFFFFFFFF);
    std::optional<QString> labelFonts;
    std::optional<QColor> backgroundColor = QColor::fromRgba(0xFFFC9D64);
    QString imageType = QStringLiteral("nails");
    std::optional<ImageColorList> imageColors;
    bool hideShopInfo = false;
    bool isCustom = false;
    QString backgroundVideo;
    ImageModel background;
    // Rich text of the custom banner (a Delta document as JSON text).
    QString title;

    struct Changes
    {
        std::optional<bool> status;
        std::optional<QString> label;
        std::optional<std::optional<QColor>> labelColor;
        std::optional<std::optional<QString>> labelFonts;
        std::optional<std::optional<QColor>> backgroundColor;
        std::optional<QString> imageType;
        std::optional<std::optional<ImageColorList>> imageColors;
        std::optional<bool> hideShopInfo;
        std::optional<bool> isCustom;
        std::optional<QString> backgroundVideo;
        std::optional<ImageModel> background;
        std::optional<QString> title;
    };

    // Decodes the "intro_screen" object. A colour key that is present but unreadable gives
    // no colour; a missing one takes the default.
    static IntroSetting fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    IntroSetting copyWith(const Changes &changes) const;

    bool hasVideoPlay() const { return !backgroundVideo.isEmpty(); }
    bool autoPlay() const { return !imageColors || imageColors->isEmpty(); }

    bool operator==(const IntroSetting &other) const = default;
};

size_t qHash(const IntroSetting &setting, size_t seed = 0);
