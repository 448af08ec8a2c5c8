#pragma once

#include "domain/models/account_model/account_model.h"
#include "domain/models/auth_status/auth_status.h"

#include <QString>

#include <variant>

// What reaches the authentication state machine: a status from the authentication service,
// an account from the account service, a refresh, a log-out.
struct AuthStatusChanged
{
    AuthStatus status;
    bool operator==(const AuthStatusChanged &) const = default;
};
struct UpdateAccountProfile
{
    AccountModel account;
    bool operator==(const UpdateAccountProfile &) const = default;
};
struct RefreshRequest
{
    bool operator==(const RefreshRequest &) const = default;
};
struct LogoutRequest
{
    bool operator==(const LogoutRequest &) const = default;
};

using AuthEvent = std::variant<AuthStatusChanged, UpdateAccountProfile, RefreshRequest, LogoutRequest>;

QString toString(const AuthEvent &event);
size_t qHash(const AuthEvent &event, size_t seed = 0);
