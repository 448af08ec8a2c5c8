#pragma once

#include "core/latest_value_stream.h"
#include "domain/models/account_model/account_model.h"

#include <qcoro/qcorotask.h>

// The shop account's profile.
class AccountRepo
{
public:
    virtual ~AccountRepo() = default;

    // The stored account, if any, then every account fetched from the server.
    virtual Subscription listenAccount(std::function<void(const AccountModel &)> listener) = 0;
    // The fresh profile; the stored one when the server fails; else a general failure.
    virtual QCoro::Task<AccountModel> getProfile() = 0;
};
