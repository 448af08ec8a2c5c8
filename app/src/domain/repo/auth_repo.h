#pragma once

#include "core/latest_value_stream.h"
#include "domain/models/auth_status/auth_status.h"

#include <qcoro/qcorotask.h>

#include <QString>

// The login typed at the last login attempt.
struct UserLogin
{
    QString username;
    QString password;

    bool operator==(const UserLogin &) const = default;
};

// The shop account's authentication.
class AuthRepo
{
public:
    virtual ~AuthRepo() = default;

    // Every authentication status, the latest one first.
    virtual Subscription listenStatus(std::function<void(const AuthStatus &)> listener) = 0;
    // Logs in; true on success. Fails with the server client's typed failures, or a general
    // failure when the answer holds no token.
    virtual QCoro::Task<bool> login(const QString &username, const QString &password) = 0;
    // Publishes unauthenticated at once; forgets the stored status and account.
    virtual QCoro::Task<> logOut() = 0;
    // Publishes the stored status (true), or unauthenticated when none is stored (false).
    virtual QCoro::Task<bool> checkAuthenticate() = 0;
    // The stored login, ("", "") when there is none.
    virtual QCoro::Task<UserLogin> getUser() = 0;
};
