#pragma once

#include "core/json.h"
#include "domain/models/banner_slider/banner_slider.h"
#include "domain/models/image_model/image_model.h"

#include <QColor>
#include <QHashFunctions>
#include <QList>

#include <optional>

// The home screen's background and banners, read from the top level of the account object.
struct HomeSetting
{
    std::optional<QColor> backgroundColor;
    ImageModel background;
    QList<BannerSlider> banners;

    struct Changes
    {
        std::optional<std::optional<QColor>> backgroundColor;
        std::optional<ImageModel> background;
        std::optional<QList<BannerSlider>> banners;
    };

    // Reads "app_bg_color", "app_bg" and "app_sliders" of the given object.
    static HomeSetting fromJson(const Json &json);
    // {"app_bg_color", "app_bg", "app_sliders"}, the keys an account object carries.
    Json toJson() const;
    QString toString() const;
    HomeSetting copyWith(const Changes &changes) const;

    bool operator==(const HomeSetting &other) const = default;
};

size_t qHash(const HomeSetting &setting, size_t seed = 0);
