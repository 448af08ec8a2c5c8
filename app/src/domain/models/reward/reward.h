#pragma once

#include "core/json.h"
#include "domain/models/reward_config/reward_config.h"

#include <QHashFunctions>
#include <QList>

#include <optional>

// The shop's reward programme, read from the top level of the account object.
struct Reward
{
    bool status = false;
    QList<RewardConfig> configs;

    struct Changes
    {
        std::optional<bool> status;
        std::optional<QList<RewardConfig>> configs;
    };

    // Reads "reward_active" and "reward_config" (a list of objects) of the given object.
    static Reward fromJson(const Json &json);
    // {"reward_active", "reward_config"}, the keys an account object carries.
    Json toJson() const;
    QString toString() const;
    Reward copyWith(const Changes &changes) const;

    bool operator==(const Reward &other) const = default;
};

size_t qHash(const Reward &reward, size_t seed = 0);
