/*
 * Converts the banner list between a JSON array and QList<BannerSlider>, one banner per element.
 */
#include "list_banner_converter.h"

QList<BannerSlider> ListBannerConverter::fromJson(const Json &value)
{
    QList<BannerSlider> banners;
    if (value.is_null())
        return banners;
    if (!value.is_array())
        throw JsonDecodeError(std::string("expected a list of banners, got ") + value.type_name());
    banners.reserve(static_cast<qsizetype>(value.size()));
    for (const Json &element : value)
        banners.append(element.is_object() ? BannerSlider::fromJson(element) : BannerSlider());
    return banners;
}

Json ListBannerConverter::toJson(const QList<BannerSlider> &banners)
{
    Json list = Json::array();
    for (const BannerSlider &banner : banners)
        list.push_back(banner.toJson());
    return list;
}
