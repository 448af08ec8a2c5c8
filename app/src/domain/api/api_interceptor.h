#pragma once

#include "domain/api/api_exceptions.h"
#include "domain/api/api_request.h"

#include <memory>

// A hook of the server client. Every request passes each hook's onRequest in order before it
// is sent; a failed request passes each hook's onError in order, and a hook may replace the
// failure. The caller receives the failure as the last hook left it.
class ApiInterceptor
{
public:
    virtual ~ApiInterceptor() = default;

    virtual void onRequest(ApiRequest &request) { Q_UNUSED(request) }
    virtual void onError(std::shared_ptr<HttpClientException> &failure) { Q_UNUSED(failure) }
};
