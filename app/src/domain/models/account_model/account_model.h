#pragma once

#include "core/json.h"
#include "domain/models/app_setting/app_setting.h"
#include "domain/models/home_setting/home_setting.h"
#include "domain/models/image_model/image_model.h"
#include "domain/models/intro_setting/intro_setting.h"
#include "domain/models/reward/reward.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>

// The shop account with all its settings, as the profile endpoint answers it and as it is
// kept on the kiosk.
struct AccountModel
{
    QString id;
    QString email;
    QString username;
    QString shopName;
    QString shopAddress;
    QString shopPhone;
    // Rich text of the shop policy (a Delta document as JSON text).
    QString policy;
    ImageModel shopLogo;
    IntroSetting introScreen;
    // Read from the top level of the account object.
    HomeSetting homeScreen;
    AppSetting appSetting;
    // Read from the top level of the account object.
    Reward reward;

    struct Changes
    {
        std::optional<QString> id;
        std::optional<QString> email;
        std::optional<QString> username;
        std::optional<QString> shopName;
        std::optional<QString> shopAddress;
        std::optional<QString> shopPhone;
        std::optional<QString> policy;
        std::optional<ImageModel> shopLogo;
        std::optional<IntroSetting> introScreen;
        std::optional<HomeSetting> homeScreen;
        std::optional<AppSetting> appSetting;
        std::optional<Reward> reward;
    };

    // Decodes the account object; JsonDecodeError (or JsonKeyDecodeError) for a value of the
    // wrong type anywhere in it.
    static AccountModel fromJson(const Json &json);
    // The written form, which fromJson reads back to an equal account: "_id", "email",
    // "username", "shop_name", "shop_address", "shop_phone", "policy", "shop_logo",
    // "intro_screen", "app_bg_color", "app_bg", "app_sliders", "app_setting",
    // "reward_active", "reward_config".
    Json toJson() const;
    QString toString() const;
    AccountModel copyWith(const Changes &changes) const;

    // The reward tier to advertise to a customer with the given balance: the first active
    // tier above it by points, else the top tier; none when rewards are off or there are no
    // tiers.
    std::optional<RewardConfig> currentReward(qint64 points) const;

    bool operator==(const AccountModel &other) const = default;
};

size_t qHash(const AccountModel &account, size_t seed = 0);

Q_DECLARE_METATYPE(AccountModel)
