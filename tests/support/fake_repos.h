#pragma once

// Fakes of the repository interfaces for state-machine and screen tests.
#include "domain/api/api_exceptions.h"
#include "domain/repo/account_repo.h"
#include "domain/repo/auth_repo.h"
#include "domain/repo/master_data_repo.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

// An account with the defaults of an empty profile, an id and a shop name.
inline AccountModel fakeAccount(const QString &shopName, bool introScreen = true)
{
    AccountModel model = AccountModel::fromJson(Json::object());
    model.id = QStringLiteral("shop-1");
    model.shopName = shopName;
    model.introScreen.status = introScreen;
    return model;
}

class FakeAuthRepo : public AuthRepo
{
public:
    LatestValueStream<AuthStatus> status;
    std::optional<AuthStatus> saved;
    bool savedUnreadable = false;
    int logOuts = 0;
    // The login the store remembers, as the real service keeps it: every attempt replaces it.
    UserLogin remembered;
    QList<UserLogin> logins;
    // When set, a login fails with it after loginDelay; otherwise it succeeds.
    std::exception_ptr loginFailure;
    std::chrono::milliseconds loginDelay{5};
    std::chrono::milliseconds getUserDelay{5};

    Subscription listenStatus(std::function<void(const AuthStatus &)> listener) override
    {
        return status.listen(std::move(listener));
    }
    QCoro::Task<bool> login(const QString &username, const QString &password) override
    {
        remembered = UserLogin{username, password};
        logins.append(remembered);
        co_await QCoro::sleepFor(loginDelay);
        if (loginFailure)
            std::rethrow_exception(loginFailure);
        saved = AuthStatus::authenticated(QStringLiteral("token"));
        status.publish(*saved);
        co_return true;
    }
    QCoro::Task<> logOut() override
    {
        ++logOuts;
        saved.reset();
        status.publish(AuthStatus::unauthenticated());
        co_return;
    }
    QCoro::Task<bool> checkAuthenticate() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (savedUnreadable)
            throw std::runtime_error("secure store: read \"auth_status\" failed");
        status.publish(saved.value_or(AuthStatus::unauthenticated()));
        co_return saved.has_value();
    }
    QCoro::Task<UserLogin> getUser() override
    {
        co_await QCoro::sleepFor(getUserDelay);
        co_return UserLogin(remembered);
    }
};

class FakeAccountRepo : public AccountRepo
{
public:
    LatestValueStream<AccountModel> channel;
    std::optional<AccountModel> server; // none: the server fails
    std::optional<AccountModel> stored;
    int profileRequests = 0;

    Subscription listenAccount(std::function<void(const AccountModel &)> listener) override
    {
        return channel.listen(std::move(listener));
    }
    QCoro::Task<AccountModel> getProfile() override
    {
        ++profileRequests;
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // co_return of a member moves it away: return copies.
        if (server) {
            channel.publish(*server);
            co_return AccountModel(*server);
        }
        if (stored)
            co_return AccountModel(*stored);
        throw GeneralException(QStringLiteral("Get account fail, please try again!"));
    }
};

class FakeMasterDataRepo : public MasterDataRepo
{
public:
    int fetches = 0;
    QCoro::Task<MasterData> fetch() override
    {
        ++fetches;
        co_return MasterData::instant();
    }
};
