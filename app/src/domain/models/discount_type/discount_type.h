#pragma once

#include "core/json.h"

#include <QString>

// How a reward tier's discount is expressed; the JSON form is the number.
enum class DiscountType {
    percent = 0,
    money = 1,
    text = 2,
};

// The type for a JSON number 0, 1 or 2. Any other value throws JsonKeyDecodeError for key
// "type" with the message "`<value>` is not one of the supported values: 0, 1, 2".
DiscountType discountTypeFromJson(const Json &value);
Json discountTypeToJson(DiscountType type);
// The symbol shown with a discount of this type: "%", "$", or none for a text discount.
QString discountTypeSymbol(DiscountType type);
// "DiscountType.percent", "DiscountType.money", "DiscountType.text".
QString toString(DiscountType type);
