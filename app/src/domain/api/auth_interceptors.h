#pragma once

#include "domain/api/api_interceptor.h"

#include <qcoro/qcorotask.h>

#include <functional>

// The logout guard: a request refused with 401 (on any path but "/login" and "/logout") starts
// the log-out it was given, without waiting for it; the failure itself passes on unchanged.
// Start-up wiring appends it to the server client once the services exist:
//   apiClient.addInterceptor(std::make_shared<AuthInterceptors>([auth] { return auth->logOut(); }));
class AuthInterceptors : public ApiInterceptor
{
public:
    using LogOut = std::function<QCoro::Task<void>()>;

    explicit AuthInterceptors(LogOut logOut);

    void onError(std::shared_ptr<HttpClientException> &failure) override;

private:
    LogOut m_logOut;
};
