/*
 * Maps an image reference in JSON, either a bare id text or an object, to an ImageModel, and
 * writes the object form.
 */
#include "image_model_converter.h"

#include "domain/models/json_value.h"

ImageModel ImageModelConverter::fromJson(const Json &value)
{
    if (value.is_string())
        return ImageModel{JsonValue::toQString(value.get_ref<const std::string &>()), QString()};
    if (value.is_object())
        return ImageModel::fromJson(value);
    return ImageModel();
}

ImageModel ImageModelConverter::read(const Json &object, const char *key)
{
    const Json *value = JsonValue::find(object, key);
    // A missing key and a value of any other type both give the default ImageModel.
    return value ? fromJson(*value) : ImageModel();
}

Json ImageModelConverter::toJson(const ImageModel &image)
{
    return image.toJson();
}
