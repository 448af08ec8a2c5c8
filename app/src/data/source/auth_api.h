#pragma once

#include "core/json.h"
#include "domain/api/base_response.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>

class ApiClient;

// The shop account's login and logout on the server.
class AuthApi
{
public:
    explicit AuthApi(std::shared_ptr<ApiClient> client);

    // POST "/login" {"username", "password"}: the envelope with its data as decoded.
    QCoro::Task<BaseResponse<Json>> loginPassword(const QString &username, const QString &password);
    // POST "/logout" without a body; the answer is awaited and ignored.
    QCoro::Task<> logout();

private:
    std::shared_ptr<ApiClient> m_client;
};
