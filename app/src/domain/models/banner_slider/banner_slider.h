#pragma once

#include "core/json.h"
#include "domain/models/image_model/image_model.h"

#include <QColor>
#include <QHashFunctions>
#include <QString>

#include <optional>

// One banner of the home screen's carousel.
struct BannerSlider
{
    std::optional<ImageModel> background;
    // Rich text (a Delta document as JSON text).
    QString title;
    std::optional<QColor> titleColor;
    QString content;
    std::optional<QColor> contentColor;
    std::optional<ImageModel> foreground;

    struct Changes
    {
        std::optional<std::optional<ImageModel>> background;
        std::optional<QString> title;
        std::optional<std::optional<QColor>> titleColor;
        std::optional<QString> content;
        std::optional<std::optional<QColor>> contentColor;
        std::optional<std::optional<ImageModel>> foreground;
    };

    // Decodes the banner object; "background" and "foreground" must be objects when present.
    static BannerSlider fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    BannerSlider copyWith(const Changes &changes) const;

    bool operator==(const BannerSlider &other) const = default;
};

size_t qHash(const BannerSlider &banner, size_t seed = 0);
