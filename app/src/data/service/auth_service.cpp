/*
 * Drives login, logout and the startup check against AuthApi and AuthLocalStore, and publishes
 * every outcome on one LatestValueStream<AuthStatus>. Each subscriber's wrapper applies the status
 * to the ApiClient's access token before calling the subscriber. Token changes therefore follow
 * publication, not the login call itself. Storage and server cleanups are started as background
 * tasks; only the login's status write is awaited.
 */
#include "data/service/auth_service.h"

#include "data/service/background_tasks.h"
#include "data/source/auth_api.h"
#include "data/source/auth_local_store.h"
#include "domain/api/api_client.h"
#include "domain/api/api_exceptions.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuthService, "kestory.auth")

AuthService::AuthService(std::shared_ptr<AuthApi> api, std::shared_ptr<AuthLocalStore> store,
                         std::shared_ptr<ApiClient> client, LatestValueStream<AuthStatus> status)
    : m_api(std::move(api))
    , m_store(std::move(store))
    , m_client(std::move(client))
    , m_status(std::move(status))
{
}

Subscription AuthService::listenStatus(std::function<void(const AuthStatus &)> listener)
{
    // The token step runs once per listener for each status, so with two listeners addAccessToken
    // is called twice with the same token. The first branch of when leaves the client untouched.
    return m_status.listen([client = m_client, listener = std::move(listener)](const AuthStatus &status) {
        status.when([] {}, [&](const QString &token) { client->addAccessToken(token); },
                    [&] { client->removeAccessToken(); });
        listener(status);
    });
}

static QCoro::Task<> ignoreResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

QCoro::Task<bool> AuthService::login(const QString &username, const QString &password)
{
    BackgroundTasks::start(ignoreResult(m_store->saveUserLogin(username, password)), "storing the login");

    const BaseResponse<Json> envelope = co_await m_api->loginPassword(username, password);
    const Json &data = envelope.data();
    // Searches only objects; the condition below tests is_object before comparing with end, so the
    // default iterator is never compared.
    const auto token = data.is_object() ? data.find("token") : Json::const_iterator();
    // For example, data {"token":""} or {"token":5} fails this test and ends in a GeneralException
    // carrying envelope.error().
    if (data.is_object() && token != data.end() && token->is_string() && !token->get<std::string>().empty()) {
        const AuthStatus status = AuthStatus::authenticated(QString::fromStdString(token->get<std::string>()));
        // A failed store write is only logged; the status is still published, so this session
        // stays logged in.
        if (!co_await m_store->saveAuthStatus(status))
            qCWarning(lcAuthService) << "the login could not be stored; it lasts until the program ends";
        m_status.publish(status);
        co_return true;
    }
    throw GeneralException(envelope.error());
}

QCoro::Task<> AuthService::logOut()
{
    // None of the three cleanups is awaited. The unauthenticated status goes out before they
    // finish, so current listeners drop the token at once.
    BackgroundTasks::start(m_store->deleteAuthStatus(), "deleting the stored status");
    BackgroundTasks::start(ignoreResult(m_store->deleteAccount()), "deleting the stored account");
    BackgroundTasks::start(m_api->logout(), "the server's logout");
    m_status.publish(AuthStatus::unauthenticated());
    co_return;
}

QCoro::Task<bool> AuthService::checkAuthenticate()
{
    // A throwing store read propagates to the caller. A stored status is republished as is; with
    // none, the logOut cleanup runs without the server call.
    const std::optional<AuthStatus> stored = co_await m_store->getAuthStatus();
    if (stored) {
        m_status.publish(*stored);
        co_return true;
    }
    BackgroundTasks::start(m_store->deleteAuthStatus(), "deleting the stored status");
    BackgroundTasks::start(ignoreResult(m_store->deleteAccount()), "deleting the stored account");
    m_status.publish(AuthStatus::unauthenticated());
    co_return false;
}

QCoro::Task<UserLogin> AuthService::getUser()
{
    // Hands back the store's task directly; the store turns missing or unreadable values into an
    // empty login.
    return m_store->getUserLogin();
}
