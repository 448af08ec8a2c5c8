/*
 * Decodes one reward tier, encodes it back, and renders its discount as text. Number keys fall
 * back to 0 when absent, "status" falls back to true, and "type" is converted only when present,
 * otherwise the money default stays. toJson writes all six keys, with the numbers as 64-bit
 * integers.
 */
#include "reward_config.h"

#include "domain/models/json_value.h"

RewardConfig RewardConfig::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "RewardConfig");
    RewardConfig config;
    config.points = JsonValue::wholeNumber(object, "points", 0);
    config.discount = JsonValue::wholeNumber(object, "discount", 0);
    // Only a present "type" key is passed to discountTypeFromJson; an absent one keeps
    // DiscountType::money.
    if (const Json *type = JsonValue::find(object, "type"))
        config.type = discountTypeFromJson(*type);
    config.discountLabel = JsonValue::text(object, "txt");
    config.expiration = JsonValue::wholeNumber(object, "exp", 0);
    // A tier without "status" counts as active.
    config.status = JsonValue::flag(object, "status", true);
    return config;
}

Json RewardConfig::toJson() const
{
    Json json = Json::object();
    // Casting to std::int64_t makes the JSON store integer numbers.
    json["points"] = static_cast<std::int64_t>(points);
    json["discount"] = static_cast<std::int64_t>(discount);
    json["type"] = discountTypeToJson(type);
    json["txt"] = JsonValue::fromText(discountLabel);
    json["exp"] = static_cast<std::int64_t>(expiration);
    json["status"] = JsonValue::fromFlag(status);
    return json;
}

QString RewardConfig::toString() const
{
    return QStringLiteral("RewardConfig(points: ") + JsonValue::show(points)
        + QStringLiteral(", discount: ") + JsonValue::show(discount)
        + QStringLiteral(", type: ") + ::toString(type)
        + QStringLiteral(", discountLabel: ") + discountLabel
        + QStringLiteral(", expiration: ") + JsonValue::show(expiration)
        + QStringLiteral(", status: ") + JsonValue::show(status) + QLatin1Char(')');
}

RewardConfig RewardConfig::copyWith(const Changes &changes) const
{
    RewardConfig copy = *this;
    applyChange(copy.points, changes.points);
    applyChange(copy.discount, changes.discount);
    applyChange(copy.type, changes.type);
    applyChange(copy.discountLabel, changes.discountLabel);
    applyChange(copy.expiration, changes.expiration);
    applyChange(copy.status, changes.status);
    return copy;
}

QString RewardConfig::discountTitle() const
{
    // For example, money with discount 5 gives the type's symbol followed by "5". Percent with
    // discount 10 gives "10" followed by the symbol. A text type gives discountLabel unchanged.
    switch (type) {
    case DiscountType::text:
        return discountLabel;
    case DiscountType::money:
        return discountTypeSymbol(type) + QString::number(discount);
    case DiscountType::percent:
        break;
    }
    // Percent breaks out of the switch to reach this line, as does any value outside the three
    // named cases.
    return QString::number(discount) + discountTypeSymbol(type);
}

size_t qHash(const RewardConfig &config, size_t seed)
{
    // The enum is cast to int before hashing.
    return qHashMulti(seed, config.points, config.discount, static_cast<int>(config.type),
                      config.discountLabel, config.expiration, config.status);
}
