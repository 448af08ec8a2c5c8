/*
 * Builds, reads and writes field validation errors and turns lists of them into display text.
 * fromJson and toJson map the keys "value", "msg" and "param" onto the three text members, and
 * toJoinMessage groups a list with toGroups, then joins each group's messages with toMessage,
 * giving one line per param.
 */
#include "domain/api/field_validate_error.h"

#include "domain/models/json_value.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>

FieldValidateError::FieldValidateError(QString value, QString message, QString param)
    : m_value(std::move(value))
    , m_message(std::move(message))
    , m_param(std::move(param))
{
}

// The server's key for the message is "msg", not "message"; toJson writes the same key, so the two
// forms match.
FieldValidateError FieldValidateError::fromJson(const Json &json)
{
    JsonValue::requireObject(json, "FieldValidateError");
    return FieldValidateError(JsonValue::text(json, "value"), JsonValue::text(json, "msg"),
                              JsonValue::text(json, "param"));
}

Json FieldValidateError::toJson() const
{
    return Json{{"value", JsonValue::fromText(m_value)},
                {"msg", JsonValue::fromText(m_message)},
                {"param", JsonValue::fromText(m_param)}};
}

FieldValidateError FieldValidateError::copyWith(std::optional<QString> value,
                                                std::optional<QString> message,
                                                std::optional<QString> param) const
{
    // An empty optional keeps the current member, while a given empty string does replace it.
    return FieldValidateError(value.value_or(m_value), message.value_or(m_message),
                              param.value_or(m_param));
}

QString FieldValidateError::toString() const
{
    return QStringLiteral("FieldValidateError(value: %1, message: %2, param: %3)")
        .arg(m_value, m_message, m_param);
}

size_t qHash(const FieldValidateError &error, size_t seed) noexcept
{
    return qHashMulti(seed, error.value(), error.message(), error.param());
}

QString toMessage(const QList<FieldValidateError> &errors)
{
    QStringList messages;
    messages.reserve(errors.size());
    for (const auto &error : errors)
        messages.append(error.message());
    return messages.join(QStringLiteral(", "));
}

FieldValidateErrorGroups toGroups(const QList<FieldValidateError> &errors)
{
    FieldValidateErrorGroups groups;
    for (const auto &error : errors) {
        // A linear search over the groups built so far keeps first-appearance order; for example
        // params a, b, a give group a with two errors, then group b.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto &group) { return group.first == error.param(); });
        if (it == groups.end())
            groups.append({error.param(), {error}});
        else
            it->second.append(error);
    }
    return groups;
}

QString toJoinMessage(const QList<FieldValidateError> &errors)
{
    QStringList lines;
    // Example: errors (name, "too short"), (age, "missing"), (name, "taken") give "name: too
    // short, taken\nage: missing"; an empty list gives an empty string.
    for (const auto &[param, group] : toGroups(errors))
        lines.append(param + QStringLiteral(": ") + toMessage(group));
    return lines.join(QLatin1Char('\n'));
}
