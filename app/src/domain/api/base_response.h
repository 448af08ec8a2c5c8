#pragma once

#include "core/json.h"
#include "domain/api/field_validate_error.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <concepts>
#include <functional>
#include <utility>
#include <variant>

// The "message" of an envelope: nothing, a text, or a list of field validation errors.
using BaseResponseMessage = std::variant<std::monostate, QString, QList<FieldValidateError>>;

// Readers of the envelope fields that do not depend on the data type. `json` must be an
// object. "success": absent or null is false, a non-boolean throws JsonDecodeError.
// "message": absent or null is "", a text is kept, a list keeps its object elements as field
// errors (a field error with a non-text value throws JsonDecodeError), anything else is nothing.
bool decodeBaseResponseSuccess(const Json &json);
BaseResponseMessage decodeBaseResponseMessage(const Json &json);

// The text of a message: the text itself, the field errors' toJoinMessage, or
// "An error message has occurred!" when there is none.
QString baseResponseError(const BaseResponseMessage &message);

size_t qHash(const BaseResponseMessage &message, size_t seed = 0);
size_t qHashJson(const Json &value, size_t seed = 0);

// The envelope of every server answer. `data` is whatever the caller's data converter made of
// "data"; `list` is "list" exactly as decoded.
template<typename T>
class BaseResponse
{
public:
    BaseResponse() = default;
    BaseResponse(bool success, BaseResponseMessage message, T data, Json list = nullptr)
        : m_success(success)
        , m_message(std::move(message))
        , m_data(std::move(data))
        , m_list(std::move(list))
    {
    }

    // Decodes the envelope from a JSON object. The data converter always runs, on null when
    // "data" is absent; whatever it throws passes through.
    template<typename DataConverter>
        requires std::invocable<DataConverter &, const Json &>
    static BaseResponse fromJson(const Json &json, DataConverter &&fromJsonT)
    {
        if (!json.is_object())
            throw JsonDecodeError("BaseResponse: not a JSON object");
        const bool success = decodeBaseResponseSuccess(json);
        BaseResponseMessage message = decodeBaseResponseMessage(json);
        const auto dataIt = json.find("data");
        T data = std::invoke(fromJsonT, dataIt == json.end() ? Json() : *dataIt);
        const auto listIt = json.find("list");
        Json list = listIt == json.end() ? Json() : *listIt;
        return BaseResponse(success, std::move(message), std::move(data), std::move(list));
    }

    bool success() const { return m_success; }
    const BaseResponseMessage &message() const { return m_message; }
    const T &data() const { return m_data; }
    const Json &list() const { return m_list; }

    // The text shown for an envelope that is not a success.
    QString error() const { return baseResponseError(m_message); }

    friend bool operator==(const BaseResponse &, const BaseResponse &) = default;

private:
    bool m_success = false;
    BaseResponseMessage m_message = QString();
    T m_data{};
    Json m_list;
};

template<typename T>
size_t qHash(const BaseResponse<T> &response, size_t seed = 0)
{
    size_t dataHash = 0;
    if constexpr (std::is_same_v<T, Json>)
        dataHash = qHashJson(response.data());
    else if constexpr (requires { qHash(response.data(), seed); })
        dataHash = qHash(response.data(), 0);
    else
        dataHash = std::hash<T>{}(response.data());
    const size_t messageHash = qHash(response.message(), 0);
    return qHashMulti(seed, response.success(), messageHash, dataHash,
                      qHashJson(response.list()));
}
