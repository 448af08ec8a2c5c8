/*
 * Maps DiscountType to and from its JSON number, and gives each kind a display symbol and a text
 * name.
 */
#include "discount_type.h"

#include "domain/models/json_value.h"

DiscountType discountTypeFromJson(const Json &value)
{
    if (value.is_number()) {
        const JsonNumber number = JsonNumber::fromJson(value);
        // Compares the JSON number with each kind's integer value. A non-number or an unmatched
        // number falls through to the error.
        for (const DiscountType type : {DiscountType::percent, DiscountType::money, DiscountType::text}) {
            if (number == JsonNumber(static_cast<int>(type)))
                return type;
        }
    }
    throw JsonKeyDecodeError("`" + JsonValue::toStdString(JsonValue::shortText(value))
                                 + "` is not one of the supported values: 0, 1, 2",
                             "RewardConfig", "type");
}

Json discountTypeToJson(DiscountType type)
{
    return static_cast<int>(type);
}

QString discountTypeSymbol(DiscountType type)
{
    switch (type) {
    case DiscountType::percent:
        return QStringLiteral("%");
    case DiscountType::money:
        return QStringLiteral("$");
    case DiscountType::text:
        break;
    }
    // The text kind has no symbol and gets an empty string.
    return QString();
}

QString toString(DiscountType type)
{
    switch (type) {
    case DiscountType::percent:
        return QStringLiteral("DiscountType.percent");
    case DiscountType::money:
        return QStringLiteral("DiscountType.money");
    case DiscountType::text:
        break;
    }
    // Also reached by any value outside the three named kinds, since the switch has no default.
    return QStringLiteral("DiscountType.text");
}
