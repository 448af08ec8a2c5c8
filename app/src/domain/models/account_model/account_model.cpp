/*
 * Decodes, encodes, prints, copies and hashes the shop account, and picks the reward tier to show.
 * fromJson reads the flat fields as text, the logo through the image converter, and intro_screen
 * and app_setting as nested objects via readObject. It reads the home-screen and reward settings
 * from the same top-level object. toJson mirrors this by merging the keys of the home and reward
 * JSON into the top level.
 */
#include "account_model.h"

#include "domain/models/converter/image_model_converter.h"
#include "domain/models/json_value.h"

#include <algorithm>

// A nested settings object: absent or null gives the record of defaults, anything but an
// object fails.
template<typename Record>
static Record readObject(const Json &object, const char *key)
{
    // Unlike requireObject on the whole account, a missing nested object is allowed here and
    // yields the defaults, so an account without "intro_screen" still decodes.
    const Json *value = JsonValue::find(object, key);
    if (!value)
        return Record();
    // The error names the key and the type found; for example, a string under "app_setting"
    // reports "got string".
    if (!value->is_object())
        throw JsonKeyDecodeError(std::string("expected object for key \"") + key + "\", got "
                                     + value->type_name(),
                                 "AccountModel", key);
    return Record::fromJson(*value);
}

AccountModel AccountModel::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "AccountModel");
    AccountModel account;
    account.id = JsonValue::text(object, "_id");
    account.email = JsonValue::text(object, "email");
    account.username = JsonValue::text(object, "username");
    account.shopName = JsonValue::text(object, "shop_name");
    account.shopAddress = JsonValue::text(object, "shop_address");
    account.shopPhone = JsonValue::text(object, "shop_phone");
    account.policy = JsonValue::text(object, "policy");
    account.shopLogo = ImageModelConverter::read(object, "shop_logo");
    account.introScreen = readObject<IntroSetting>(object, "intro_screen");
    // HomeSetting and Reward receive the whole account object because their keys sit at its top
    // level, beside the account's own fields.
    account.homeScreen = HomeSetting::fromJson(object);
    account.appSetting = readObject<AppSetting>(object, "app_setting");
    account.reward = Reward::fromJson(object);
    return account;
}

Json AccountModel::toJson() const
{
    Json json = Json::object();
    json["_id"] = JsonValue::fromText(id);
    json["email"] = JsonValue::fromText(email);
    json["username"] = JsonValue::fromText(username);
    json["shop_name"] = JsonValue::fromText(shopName);
    json["shop_address"] = JsonValue::fromText(shopAddress);
    json["shop_phone"] = JsonValue::fromText(shopPhone);
    json["policy"] = JsonValue::fromText(policy);
    json["shop_logo"] = ImageModelConverter::toJson(shopLogo);
    json["intro_screen"] = introScreen.toJson();
    const Json home = homeScreen.toJson();
    // Flattening the home and reward JSON puts their keys back at the top level, where fromJson
    // reads them.
    for (const auto &[key, value] : home.items())
        json[key] = value;
    json["app_setting"] = appSetting.toJson();
    const Json rewardKeys = reward.toJson();
    for (const auto &[key, value] : rewardKeys.items())
        json[key] = value;
    return json;
}

QString AccountModel::toString() const
{
    return QStringLiteral("AccountModel(id: ") + id
        + QStringLiteral(", email: ") + email
        + QStringLiteral(", username: ") + username
        + QStringLiteral(", shopName: ") + shopName
        + QStringLiteral(", shopAddress: ") + shopAddress
        + QStringLiteral(", shopPhone: ") + shopPhone
        + QStringLiteral(", policy: ") + policy
        + QStringLiteral(", shopLogo: ") + shopLogo.toString()
        + QStringLiteral(", introScreen: ") + introScreen.toString()
        + QStringLiteral(", homeScreen: ") + homeScreen.toString()
        + QStringLiteral(", appSetting: ") + appSetting.toString()
        + QStringLiteral(", reward: ") + reward.toString() + QLatin1Char(')');
}

AccountModel AccountModel::copyWith(const Changes &changes) const
{
    AccountModel copy = *this;
    applyChange(copy.id, changes.id);
    applyChange(copy.email, changes.email);
    applyChange(copy.username, changes.username);
    applyChange(copy.shopName, changes.shopName);
    applyChange(copy.shopAddress, changes.shopAddress);
    applyChange(copy.shopPhone, changes.shopPhone);
    applyChange(copy.policy, changes.policy);
    applyChange(copy.shopLogo, changes.shopLogo);
    applyChange(copy.introScreen, changes.introScreen);
    applyChange(copy.homeScreen, changes.homeScreen);
    applyChange(copy.appSetting, changes.appSetting);
    applyChange(copy.reward, changes.reward);
    return copy;
}

std::optional<RewardConfig> AccountModel::currentReward(qint64 points) const
{
    if (!reward.status || reward.configs.isEmpty())
        return std::nullopt;
    // A sorted copy leaves the stored tier order untouched, and stable_sort keeps tiers with equal
    // points in their stored order.
    QList<RewardConfig> sorted = reward.configs;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RewardConfig &a, const RewardConfig &b) { return a.points < b.points; });
    // Example: with active tiers at 100, 250 and 500 points, a balance of 250 returns the 500
    // tier, because the comparison is strict. A balance of 600 finds no tier above it and returns
    // the 500 tier as the top one.
    for (const RewardConfig &tier : std::as_const(sorted)) {
        if (tier.points > points && tier.status)
            return tier;
    }
    return sorted.last();
}

size_t qHash(const AccountModel &account, size_t seed)
{
    // Hashes the same twelve fields that the defaulted operator== compares, so equal accounts hash
    // equally.
    return qHashMulti(seed, account.id, account.email, account.username, account.shopName,
                      account.shopAddress, account.shopPhone, account.policy, account.shopLogo,
                      account.introScreen, account.homeScreen, account.appSetting,
                      account.reward);
}
