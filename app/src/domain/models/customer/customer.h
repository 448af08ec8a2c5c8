#pragma once

#include "core/json.h"
#include "domain/models/json_value.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

// A customer of the shop as the check-in and customer endpoints answer it; the route
// argument of the registration and completion screens. An immutable value: change it with
// copyWith.
struct Customer
{
    QString id;
    QString fullName;
    QString phone;
    QString email;
    // Any JSON number, kept with its kind (an integer day is written back as an integer).
    std::optional<JsonNumber> bdDay;
    std::optional<JsonNumber> bdMonth;
    std::optional<JsonNumber> bdYear;
    qint64 points = 0;
    bool neverAsk = false;
    bool neverAskEmail = false;
    bool firstTime = false;
    bool checked = false;
    // Read from the answer, never written.
    std::optional<QDateTime> checkinTime;

    // The fields to replace in copyWith; an empty member keeps the field. For the optional
    // fields the inner value is the new one, so `.bdDay = std::optional<JsonNumber>()`
    // clears the birthday day and `.bdDay = JsonNumber(12)` sets it.
    struct Changes
    {
        std::optional<QString> id;
        std::optional<QString> fullName;
        std::optional<QString> phone;
        std::optional<QString> email;
        std::optional<std::optional<JsonNumber>> bdDay;
        std::optional<std::optional<JsonNumber>> bdMonth;
        std::optional<std::optional<JsonNumber>> bdYear;
        std::optional<qint64> points;
        std::optional<bool> neverAsk;
        std::optional<bool> neverAskEmail;
        std::optional<bool> firstTime;
        std::optional<bool> checked;
        std::optional<std::optional<QDateTime>> checkinTime;
    };

    // Decodes the customer's JSON object; JsonDecodeError for a value of the wrong type.
    static Customer fromJson(const Json &json);
    // The written form: "_id", "full_name", "phone", "email", "bd_day", "bd_month",
    // "bd_year", "points", "ask", "ask_email", "first_time", "checked".
    Json toJson() const;
    QString toString() const;

    Customer copyWith(const Changes &changes) const;

    // True while the customer still has to pass through registration: no id, no name, no
    // birthday (unless never to be asked) or no e-mail (unless never to be asked).
    bool requiredUpdate() const;

    bool operator==(const Customer &other) const = default;
};

size_t qHash(const Customer &customer, size_t seed = 0);

Q_DECLARE_METATYPE(Customer)
