#pragma once

#include "core/json.h"
#include "domain/models/banner_slider/banner_slider.h"

#include <QList>

// The home screen's banner list in JSON. Reading: null gives the empty list, a list gives
// one banner per element (an element that is not an object gives a banner of defaults), any
// other value throws JsonDecodeError. Writing: each banner's written form.
class ListBannerConverter
{
public:
    static QList<BannerSlider> fromJson(const Json &value);
    static Json toJson(const QList<BannerSlider> &banners);
};
