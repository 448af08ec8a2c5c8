/*
 * Converts a customer between the JSON object of the check-in and customer answers and the
 * Customer value. It also supplies text, copy and hash forms, plus the completeness test that
 * decides whether registration is still needed. Reading takes thirteen keys and writing only
 * twelve: "checkin_time" is read but toJson leaves it out.
 */
#include "customer.h"

Customer Customer::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "Customer");
    Customer customer;
    customer.id = JsonValue::text(object, "_id");
    customer.fullName = JsonValue::text(object, "full_name");
    customer.phone = JsonValue::text(object, "phone");
    customer.email = JsonValue::text(object, "email");
    customer.bdDay = JsonValue::number(object, "bd_day");
    customer.bdMonth = JsonValue::number(object, "bd_month");
    customer.bdYear = JsonValue::number(object, "bd_year");
    customer.points = JsonValue::wholeNumber(object, "points");
    // "ask" and "ask_email" are read through flag with false passed, and toJson writes them back
    // through fromFlag.
    customer.neverAsk = JsonValue::flag(object, "ask", false);
    customer.neverAskEmail = JsonValue::flag(object, "ask_email", false);
    customer.firstTime = JsonValue::boolean(object, "first_time");
    customer.checked = JsonValue::boolean(object, "checked");
    customer.checkinTime = JsonValue::dateTime(object, "checkin_time");
    return customer;
}

Json Customer::toJson() const
{
    Json json = Json::object();
    json["_id"] = JsonValue::fromText(id);
    json["full_name"] = JsonValue::fromText(fullName);
    json["phone"] = JsonValue::fromText(phone);
    json["email"] = JsonValue::fromText(email);
    json["bd_day"] = JsonValue::fromNumber(bdDay);
    json["bd_month"] = JsonValue::fromNumber(bdMonth);
    json["bd_year"] = JsonValue::fromNumber(bdYear);
    json["points"] = static_cast<std::int64_t>(points);
    json["ask"] = JsonValue::fromFlag(neverAsk);
    json["ask_email"] = JsonValue::fromFlag(neverAskEmail);
    json["first_time"] = firstTime;
    json["checked"] = checked;
    return json;
}

QString Customer::toString() const
{
    return QStringLiteral("Customer(id: ") + id
        + QStringLiteral(", fullName: ") + fullName
        + QStringLiteral(", phone: ") + phone
        + QStringLiteral(", email: ") + email
        + QStringLiteral(", bdDay: ") + JsonValue::show(bdDay)
        + QStringLiteral(", bdMonth: ") + JsonValue::show(bdMonth)
        + QStringLiteral(", bdYear: ") + JsonValue::show(bdYear)
        + QStringLiteral(", points: ") + JsonValue::show(points)
        + QStringLiteral(", neverAsk: ") + JsonValue::show(neverAsk)
        + QStringLiteral(", neverAskEmail: ") + JsonValue::show(neverAskEmail)
        + QStringLiteral(", firstTime: ") + JsonValue::show(firstTime)
        + QStringLiteral(", checked: ") + JsonValue::show(checked)
        + QStringLiteral(", checkinTime: ") + JsonValue::show(checkinTime)
        + QLatin1Char(')');
}

Customer Customer::copyWith(const Changes &changes) const
{
    Customer copy = *this;
    // Each field is replaced only when its Changes member is present. For the optional fields the
    // inner value may itself be empty, which clears the field.
    if (changes.id)
        copy.id = *changes.id;
    if (changes.fullName)
        copy.fullName = *changes.fullName;
    if (changes.phone)
        copy.phone = *changes.phone;
    if (changes.email)
        copy.email = *changes.email;
    if (changes.bdDay)
        copy.bdDay = *changes.bdDay;
    if (changes.bdMonth)
        copy.bdMonth = *changes.bdMonth;
    if (changes.bdYear)
        copy.bdYear = *changes.bdYear;
    if (changes.points)
        copy.points = *changes.points;
    if (changes.neverAsk)
        copy.neverAsk = *changes.neverAsk;
    if (changes.neverAskEmail)
        copy.neverAskEmail = *changes.neverAskEmail;
    if (changes.firstTime)
        copy.firstTime = *changes.firstTime;
    if (changes.checked)
        copy.checked = *changes.checked;
    if (changes.checkinTime)
        copy.checkinTime = *changes.checkinTime;
    return copy;
}

bool Customer::requiredUpdate() const
{
    // Only the presence of day and month counts, not their values; year and phone play no part.
    // For example, id "a", name "B", day 12, no month and neverAsk false leave the birthday clause
    // false, so the result is true.
    const bool complete = !id.isEmpty() && !fullName.isEmpty()
        && ((bdDay && bdMonth) || neverAsk) && (!email.isEmpty() || neverAskEmail);
    return !complete;
}

size_t qHash(const Customer &customer, size_t seed)
{
    // Hashes every field that == compares, with the optional ones going through qHashOptional.
    return qHashMulti(seed, customer.id, customer.fullName, customer.phone, customer.email,
                      qHashOptional(customer.bdDay), qHashOptional(customer.bdMonth),
                      qHashOptional(customer.bdYear), customer.points, customer.neverAsk,
                      customer.neverAskEmail, customer.firstTime, customer.checked,
                      qHashOptional(customer.checkinTime));
}
