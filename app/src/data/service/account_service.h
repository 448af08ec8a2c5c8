#pragma once

#include "core/latest_value_stream.h"
#include "domain/repo/account_repo.h"

#include <QObject>

#include <memory>

class AccountApi;
class AuthLocalStore;

// The shop account's profile: fresh from the server, the stored one when the server fails.
class AccountService : public AccountRepo
{
public:
    AccountService(std::shared_ptr<AccountApi> api, std::shared_ptr<AuthLocalStore> store,
                   LatestValueStream<AccountModel> account);

    // The stored account first (if there is one), then the latest fetched account and every
    // one after it.
    Subscription listenAccount(std::function<void(const AccountModel &)> listener) override;
    // Publishes and stores (not waited for) the fresh profile. When the request fails: the
    // stored account, not published; without one a GeneralException
    // "Get account fail, please try again!".
    QCoro::Task<AccountModel> getProfile() override;

private:
    std::shared_ptr<AccountApi> m_api;
    std::shared_ptr<AuthLocalStore> m_store;
    LatestValueStream<AccountModel> m_account;
    QObject m_context; // deliveries of the stored account end with the service
};
