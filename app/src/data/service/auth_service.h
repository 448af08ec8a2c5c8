#pragma once

#include "core/latest_value_stream.h"
#include "domain/repo/auth_repo.h"

#include <memory>

class ApiClient;
class AuthApi;
class AuthLocalStore;

// Logs the kiosk in and out and publishes its authentication status. Every status passes,
// before its listener hears it, through the server client: authenticated sets the access
// token, unauthenticated removes it.
class AuthService : public AuthRepo
{
public:
    AuthService(std::shared_ptr<AuthApi> api, std::shared_ptr<AuthLocalStore> store,
                std::shared_ptr<ApiClient> client, LatestValueStream<AuthStatus> status);

    Subscription listenStatus(std::function<void(const AuthStatus &)> listener) override;
    // Stores the typed login first (not waited for, also for a refused login), then sends it.
    // A usable token is stored and published; an answer without one is a GeneralException
    // with the envelope's error.
    QCoro::Task<bool> login(const QString &username, const QString &password) override;
    // Starts deleting the stored status and account and the server's logout, then publishes
    // unauthenticated at once.
    QCoro::Task<> logOut() override;
    QCoro::Task<bool> checkAuthenticate() override;
    QCoro::Task<UserLogin> getUser() override;

private:
    std::shared_ptr<AuthApi> m_api;
    std::shared_ptr<AuthLocalStore> m_store;
    std::shared_ptr<ApiClient> m_client;
    LatestValueStream<AuthStatus> m_status;
};
