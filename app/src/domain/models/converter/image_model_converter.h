#pragma once

#include "core/json.h"
#include "domain/models/image_model/image_model.h"

// An image reference in JSON. Reading: a text is the image's id (empty path), an object is
// decoded as an ImageModel, anything else (null included) gives the empty ImageModel.
// Writing: the image's object form, which reads back to the same image.
class ImageModelConverter
{
public:
    static ImageModel fromJson(const Json &value);
    // The image under key of object; a missing key gives the empty ImageModel.
    static ImageModel read(const Json &object, const char *key);
    static Json toJson(const ImageModel &image);
};
