#pragma once

#include "core/json.h"
#include "domain/models/discount_type/discount_type.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// One tier of the shop's reward programme.
struct RewardConfig
{
    // Points needed for the tier.
    qint64 points = 0;
    qint64 discount = 0;
    DiscountType type = DiscountType::money;
    // The label shown for a text-type discount.
    QString discountLabel;
    qint64 expiration = 0;
    // Whether the tier is active.
    bool status = true;

    struct Changes
    {
        std::optional<qint64> points;
        std::optional<qint64> discount;
        std::optional<DiscountType> type;
        std::optional<QString> discountLabel;
        std::optional<qint64> expiration;
        std::optional<bool> status;
    };

    // Decodes {"points", "discount", "type", "txt", "exp", "status"}.
    static RewardConfig fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    RewardConfig copyWith(const Changes &changes) const;

    // The discount as text: the label for a text discount, "$" then the amount for money,
    // the amount then "%" for percent.
    QString discountTitle() const;

    bool operator==(const RewardConfig &other) const = default;
};

size_t qHash(const RewardConfig &config, size_t seed = 0);
