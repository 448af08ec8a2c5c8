/*
 * Prepares request maps and unwraps answers. requestData strips empty fields before sending.
 * baseApiConverter awaits a request, then decodes its object body as an envelope, failing when
 * that envelope reports failure.
 */
#include "domain/api/api_converters.h"

Json &requestData(Json &map)
{
    if (!map.is_object())
        return map;
    for (auto it = map.begin(); it != map.end();) {
        // Only null and "" are dropped, so {"a":"","b":0,"c":false} becomes {"b":0,"c":false}.
        const bool empty = it->is_null() || (it->is_string() && it->get_ref<const std::string &>().empty());
        if (empty)
            it = map.erase(it);
        else
            ++it;
    }
    return map;
}

Json defaultMapper(const Json &value)
{
    return value;
}

BaseResponse<Json> baseConverter(const Json &body)
{
    if (!body.is_object())
        throw ResponseMapperException();
    return BaseResponse<Json>::fromJson(body, defaultMapper);
}

QCoro::Task<BaseResponse<Json>> baseApiConverter(QCoro::Task<ApiResponse> request)
{
    const ApiResponse response = co_await std::move(request);
    BaseResponse<Json> envelope = baseConverter(response.data);
    if (!envelope.success())
        throw ServerException(envelope.error());
    co_return envelope;
}
