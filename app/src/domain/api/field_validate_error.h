#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// One field validation error from the server: {"value": ..., "msg": ..., "param": ...}.
class FieldValidateError
{
public:
    FieldValidateError() = default;
    FieldValidateError(QString value, QString message, QString param);

    // Each key may be absent or null (giving ""); any other non-text value throws
    // JsonDecodeError. The value must be a JSON object.
    static FieldValidateError fromJson(const Json &json);
    Json toJson() const;

    QString value() const { return m_value; }
    QString message() const { return m_message; }
    QString param() const { return m_param; }

    FieldValidateError copyWith(std::optional<QString> value = std::nullopt,
                                std::optional<QString> message = std::nullopt,
                                std::optional<QString> param = std::nullopt) const;

    // "FieldValidateError(value: a, message: b, param: c)"
    QString toString() const;

    friend bool operator==(const FieldValidateError &, const FieldValidateError &) = default;

private:
    QString m_value;
    QString m_message;
    QString m_param;
};

size_t qHash(const FieldValidateError &error, size_t seed = 0) noexcept;

// The errors grouped by `param`: groups in the order in which each param first appears, the
// errors of a group in list order.
using FieldValidateErrorGroups = QList<std::pair<QString, QList<FieldValidateError>>>;

// The messages of the list, in list order, joined with ", ".
QString toMessage(const QList<FieldValidateError> &errors);
FieldValidateErrorGroups toGroups(const QList<FieldValidateError> &errors);
// One line per group: param + ": " + the group's toMessage; lines joined with "\n".
QString toJoinMessage(const QList<FieldValidateError> &errors);
