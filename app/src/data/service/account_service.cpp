/*
 * Serves the shop account from two sources: a LatestValueStream that getProfile publishes fresh
 * server profiles to, and the AuthLocalStore's stored copy. Listeners receive the stored copy
 * first, and getProfile falls back to it. Store writes run as background tasks. A stored copy that
 * fails to read is logged and treated as no account.
 */
#include "data/service/account_service.h"

#include "data/service/background_tasks.h"
#include "data/source/account_api.h"
#include "data/source/auth_local_store.h"
#include "domain/api/api_exceptions.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <exception>

Q_LOGGING_CATEGORY(lcAccountService, "kestory.account")

namespace {

// Turns a throwing read into no account, so a corrupt stored value never fails a listen or the
// profile fallback.
std::optional<AccountModel> readStored(const AuthLocalStore &store)
{
    try {
        return store.getAccount();
    } catch (const std::exception &error) {
        qCWarning(lcAccountService) << "the stored account cannot be read:" << error.what();
        return std::nullopt;
    }
}

// Discards the bool of a store write so the task fits BackgroundTasks::start, which takes a
// Task<>.
QCoro::Task<> ignoreResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

AccountService::AccountService(std::shared_ptr<AccountApi> api, std::shared_ptr<AuthLocalStore> store,
                               LatestValueStream<AccountModel> account)
    : m_api(std::move(api))
    , m_store(std::move(store))
    , m_account(std::move(account))
{
}

Subscription AccountService::listenAccount(std::function<void(const AccountModel &)> listener)
{
    auto shared = std::make_shared<std::function<void(const AccountModel &)>>(std::move(listener));
    // The queued delivery, the channel callback and the cancel function share the listener and
    // this flag. Cancelling therefore also silences a stored-account delivery still waiting in the
    // queue.
    auto active = std::make_shared<bool>(true);
    // Queued before the channel's own delivery, so the stored account comes first.
    if (const std::optional<AccountModel> stored = readStored(*m_store)) {
        QMetaObject::invokeMethod(
            &m_context,
            [shared, active, account = *stored] {
                if (*active)
                    (*shared)(account);
            },
            Qt::QueuedConnection);
    }
    auto channel = std::make_shared<Subscription>(m_account.listen([shared, active](const AccountModel &account) {
        if (*active)
            (*shared)(account);
    }));
    // Clears the flag before cancelling the channel, so neither path calls the listener
    // afterwards.
    return Subscription([active, channel] {
        *active = false;
        channel->cancel();
    });
}

QCoro::Task<AccountModel> AccountService::getProfile()
{
    std::optional<AccountModel> fresh;
    try {
        fresh = co_await m_api->getProfile();
    } catch (const std::exception &error) {
        qCInfo(lcAccountService) << "profile request failed:" << error.what();
    }
    if (fresh) {
        m_account.publish(*fresh);
        // The fresh profile is published first, and the caller is not kept waiting for the store
        // write.
        BackgroundTasks::start(ignoreResult(m_store->saveAccount(*fresh)), "storing the account");
        co_return *fresh;
    }
    if (std::optional<AccountModel> stored = readStored(*m_store))
        co_return *stored;
    throw GeneralException(QStringLiteral("Get account fail, please try again!"));
}
