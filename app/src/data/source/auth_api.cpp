/*
 * Sends login and logout through the shared ApiClient. The login body is a JSON object of the two
 * strings, and its envelope comes back with raw Json data for the caller to inspect.
 */
#include "data/source/auth_api.h"

#include "domain/api/api_client.h"
#include "domain/api/api_converters.h"
#include "domain/models/json_value.h"

AuthApi::AuthApi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<BaseResponse<Json>> AuthApi::loginPassword(const QString &username, const QString &password)
{
    Json body = Json::object();
    body["username"] = JsonValue::toStdString(username);
    body["password"] = JsonValue::toStdString(password);
    return baseApiConverter(m_client->post(QStringLiteral("/login"), std::move(body)));
}

QCoro::Task<> AuthApi::logout()
{
    // Awaiting the post lets a failing logout throw into the caller's task.
    co_await m_client->post(QStringLiteral("/logout"));
}
