#pragma once

#include "domain/api/api_exceptions.h"
#include "domain/api/api_request.h"
#include "domain/api/base_response.h"
#include "core/json.h"

#include <qcoro/qcorotask.h>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// Removes, in place, every top-level entry whose value is null or an empty text, and returns
// the same map. Anything but an object is left as it is.
Json &requestData(Json &map);

// The identity data converter: the value as decoded.
Json defaultMapper(const Json &value);

// The envelope of a decoded body, its data as decoded. ResponseMapperException when the body
// is not a JSON object; a malformed envelope throws JsonDecodeError.
BaseResponse<Json> baseConverter(const Json &body);

// Waits for the request and returns the envelope of its answer with `data` as decoded.
// A failed request throws its typed failure; a body that is not a JSON object throws
// ResponseMapperException; an envelope whose `success` is not true throws ServerException
// with the envelope's error.
QCoro::Task<BaseResponse<Json>> baseApiConverter(QCoro::Task<ApiResponse> request);

// Waits for the request and returns the record that `decoder` makes of the envelope's data:
//   co_return co_await modelMapper(client.get("/profile"), &AccountModel::fromJson);
// The data is converted before `success` is looked at, so data that is not a JSON object
// throws ResponseMapperException even when the envelope reports a failure; otherwise an
// envelope whose `success` is not true throws ServerException. Whatever the decoder throws
// passes through.
template<typename Decoder>
    requires std::invocable<Decoder &, const Json &>
auto modelMapper(QCoro::Task<ApiResponse> request, Decoder decoder)
    -> QCoro::Task<std::remove_cvref_t<std::invoke_result_t<Decoder &, const Json &>>>
{
    using Model = std::remove_cvref_t<std::invoke_result_t<Decoder &, const Json &>>;
    const ApiResponse response = co_await std::move(request);
    if (!response.data.is_object())
        throw ResponseMapperException();
    auto envelope = BaseResponse<Model>::fromJson(response.data, [&](const Json &data) -> Model {
        if (!data.is_object())
            throw ResponseMapperException();
        return std::invoke(decoder, data);
    });
    if (!envelope.success())
        throw ServerException(envelope.error());
    co_return envelope.data();
}
