/*
 * Decodes the reward programme from the top level of an account object and encodes it back.
 * "reward_active" becomes status and defaults to false. "reward_config" is optional, and each of
 * its elements goes to RewardConfig::fromJson in list order. toJson always writes both keys, with
 * an empty list when there are no tiers.
 */
#include "reward.h"

#include "domain/models/json_value.h"

Reward Reward::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "Reward");
    Reward reward;
    reward.status = JsonValue::flag(object, "reward_active", false);
    // A missing key leaves configs empty. A present key that is not an array throws
    // JsonKeyDecodeError carrying the type found.
    if (const Json *configs = JsonValue::find(object, "reward_config")) {
        if (!configs->is_array())
            throw JsonKeyDecodeError(std::string("expected a list of reward tiers, got ")
                                         + configs->type_name(),
                                     "Reward", "reward_config");
        // Reserves one slot per element, so appending does not reallocate.
        reward.configs.reserve(static_cast<qsizetype>(configs->size()));
        for (const Json &config : *configs) {
            // A single element that is not an object fails the whole decode rather than being
            // skipped.
            if (!config.is_object())
                throw JsonKeyDecodeError(std::string("expected a reward tier object, got ")
                                             + config.type_name(),
                                         "Reward", "reward_config");
            reward.configs.append(RewardConfig::fromJson(config));
        }
    }
    return reward;
}

Json Reward::toJson() const
{
    Json json = Json::object();
    json["reward_active"] = JsonValue::fromFlag(status);
    Json list = Json::array();
    for (const RewardConfig &config : configs)
        list.push_back(config.toJson());
    json["reward_config"] = std::move(list);
    return json;
}

QString Reward::toString() const
{
    return QStringLiteral("Reward(status: ") + JsonValue::show(status)
        + QStringLiteral(", configs: ")
        + showList(configs, [](const RewardConfig &config) { return config.toString(); })
        + QLatin1Char(')');
}

Reward Reward::copyWith(const Changes &changes) const
{
    Reward copy = *this;
    applyChange(copy.status, changes.status);
    applyChange(copy.configs, changes.configs);
    return copy;
}

size_t qHash(const Reward &reward, size_t seed)
{
    // The tier list is hashed as one ordered range. The same tiers in another order hash
    // differently, just as list equality differs.
    return qHashMulti(seed, reward.status, qHashRange(reward.configs.begin(), reward.configs.end()));
}
