/*
 * Turns authentication statuses and account updates into AuthState. The constructor subscribes to
 * both repos, and each callback only adds an event, so all state changes happen in onEvent. An
 * authenticated status awaits the master data and then the profile before emitting success, so a
 * success state always carries an account, which may be the default one. close() cancels both
 * subscriptions before closing the base.
 */
#include "feature/auth/bloc/auth_bloc.h"

#include "core/error_handlers.h"
#include "domain/api/failure_text.h"
#include "toast/toast.h"

AuthBloc::AuthBloc(std::shared_ptr<AuthRepo> authRepo, std::shared_ptr<AccountRepo> accountRepo,
                   std::shared_ptr<MasterDataRepo> masterDataRepo)
    : Bloc(AuthState::unknown()),
      m_authRepo(std::move(authRepo)),
      m_accountRepo(std::move(accountRepo)),
      m_masterDataRepo(std::move(masterDataRepo))
{
    // Both lambdas capture this. They must be cancelled in close() so that no callback adds events
    // to a closed bloc.
    m_authStatusSubs = m_authRepo->listenStatus([this](const AuthStatus &status) { add(AuthStatusChanged{status}); });
    m_accountSubs = m_accountRepo->listenAccount([this](const AccountModel &account) {
        add(UpdateAccountProfile{account});
    });
}

QCoro::Task<> AuthBloc::checkAuthenticate()
{
    co_await m_authRepo->checkAuthenticate();
}

void AuthBloc::startCheckAuthenticate()
{
    runGuarded(checkAuthenticateFromSplash(), keepAlive());
}

QCoro::Task<> AuthBloc::checkAuthenticateFromSplash()
{
    try {
        co_await checkAuthenticate();
    } catch (...) {
        // An unreadable saved login would hold the kiosk on the splash screen for good: the
        // failure is logged and the kiosk asks for a login instead.
        onPlatformError(std::current_exception());
        // The fallback status goes through the same event path a repo status would.
        add(AuthStatusChanged{AuthStatus::unauthenticated()});
    }
}

void AuthBloc::close()
{
    m_authStatusSubs.cancel();
    m_accountSubs.cancel();
    Bloc::close();
}

QCoro::Task<> AuthBloc::onEvent(AuthEvent event)
{
    if (const auto *changed = std::get_if<AuthStatusChanged>(&event)) {
        if (changed->status.isAuthenticated()) {
            // Success is emitted only after the fetch finishes. If the fetch failed, it carries
            // the empty-object default account.
            const AccountModel account = co_await _tryGetUser();
            emitState(AuthState::success(account));
        }
        else if (changed->status.isUnauthenticated())
            emitState(AuthState::unauthenticated());
        else
            emitState(AuthState::unknown());
    } else if (const auto *update = std::get_if<UpdateAccountProfile>(&event)) {
        // Account updates only refresh an existing success state. While the state is unknown or
        // unauthenticated, an update is dropped and cannot log the kiosk in.
        if (state().isSuccess())
            emitState(AuthState::success(update->account));
    } else if (std::holds_alternative<RefreshRequest>(event)) {
        // The returned account is discarded. Per the repo contract, a fetched profile also reaches
        // listenAccount and so arrives as UpdateAccountProfile.
        co_await _tryGetUser();
    } else if (std::holds_alternative<LogoutRequest>(event)) {
        // The resulting unauthenticated status comes back through the status listener.
        runGuarded(m_authRepo->logOut(), keepAlive());
    }
}

QCoro::Task<AccountModel> AuthBloc::_tryGetUser()
{
    std::optional<AccountModel> account;
    try {
        // Master data is fetched before the profile. An exception from either call skips the rest
        // and leaves account empty.
        co_await m_masterDataRepo->fetch();
        account = co_await m_accountRepo->getProfile();
    } catch (...) {
        Toast::error(failureText(std::current_exception()));
    }
    // An empty JSON object decodes to the default account.
    co_return account ? *account : AccountModel::fromJson(Json::object());
}
