/*
 * Decodes the envelope fields that BaseResponse needs. These are success, and a message that may
 * be a text, a list of field errors or anything else. It also turns that message into display text
 * and hashes it for Qt containers.
 */
#include "domain/api/base_response.h"

bool decodeBaseResponseSuccess(const Json &json)
{
    // A missing or null success counts as false, so the envelope is treated as failed. Only a
    // non-boolean value is a decode error.
    const auto it = json.find("success");
    if (it == json.end() || it->is_null())
        return false;
    if (!it->is_boolean())
        throw JsonDecodeError(std::string("BaseResponse: \"success\" is not a boolean but ")
                              + it->type_name());
    return it->get<bool>();
}

BaseResponseMessage decodeBaseResponseMessage(const Json &json)
{
    const auto it = json.find("message");
    if (it == json.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get_ref<const std::string &>());
    // Array elements that are not objects are skipped, so [{...}, "x", 3] yields one field error.
    if (it->is_array()) {
        QList<FieldValidateError> errors;
        for (const Json &element : *it) {
            if (element.is_object())
                errors.append(FieldValidateError::fromJson(element));
        }
        return errors;
    }
    // A number, boolean or object message becomes monostate, which displays as the generic
    // fallback text.
    return std::monostate();
}

QString baseResponseError(const BaseResponseMessage &message)
{
    if (const auto *text = std::get_if<QString>(&message))
        return *text;
    if (const auto *errors = std::get_if<QList<FieldValidateError>>(&message))
        return toJoinMessage(*errors);
    return QStringLiteral("An error message has occurred!");
}

size_t qHash(const BaseResponseMessage &message, size_t seed)
{
    // The alternative's index is mixed into the seed first, so each alternative hashes from a
    // different seed.
    seed = qHashMulti(seed, message.index());
    if (const auto *text = std::get_if<QString>(&message))
        return qHash(*text, seed);
    if (const auto *errors = std::get_if<QList<FieldValidateError>>(&message))
        return qHashRange(errors->begin(), errors->end(), seed);
    return seed;
}

size_t qHashJson(const Json &value, size_t seed)
{
    return qHashMulti(seed, std::hash<Json>{}(value));
}
