/*
 * Fetches the account profile with a GET through the shared ApiClient and maps the answer's data
 * with AccountModel::fromJson.
 */
#include "data/source/account_api.h"

#include "domain/api/api_client.h"
#include "domain/api/api_converters.h"

AccountApi::AccountApi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<AccountModel> AccountApi::getProfile()
{
    return modelMapper(m_client->get(QStringLiteral("/profile")), &AccountModel::fromJson);
}
