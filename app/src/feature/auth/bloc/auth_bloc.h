#pragma once

#include "core/bloc.h"
#include "domain/repo/account_repo.h"
#include "domain/repo/auth_repo.h"
#include "domain/repo/master_data_repo.h"
#include "feature/auth/bloc/auth_event.h"
#include "feature/auth/bloc/auth_state.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// The app-wide authentication state: turns the authentication service's statuses into the
// current account, fetching master data and profile on every successful authentication.
class AuthBloc : public Bloc<AuthState, AuthEvent>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the service registry")
    Q_PROPERTY(AuthState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString shopName READ shopName NOTIFY stateChanged)

public:
    AuthBloc(std::shared_ptr<AuthRepo> authRepo, std::shared_ptr<AccountRepo> accountRepo,
             std::shared_ptr<MasterDataRepo> masterDataRepo);

    // Asks the authentication service for a saved login; the outcome arrives as a status.
    QCoro::Task<> checkAuthenticate();
    // The same, started from the splash screen: a failure goes to the diagnostic log and
    // leads to the login.
    Q_INVOKABLE void startCheckAuthenticate();
    Q_INVOKABLE void refresh() { add(RefreshRequest{}); }
    Q_INVOKABLE void logout() { add(LogoutRequest{}); }

    void close() override;

    QString shopName() const { return state().account() ? state().account()->shopName : QString(); }

protected:
    QCoro::Task<> onEvent(AuthEvent event) override;

private:
    QCoro::Task<> checkAuthenticateFromSplash();
    // The fetched profile after the master data; the default account (after an error toast)
    // when either fails.
    QCoro::Task<AccountModel> _tryGetUser();

    std::shared_ptr<AuthRepo> m_authRepo;
    std::shared_ptr<AccountRepo> m_accountRepo;
    std::shared_ptr<MasterDataRepo> m_masterDataRepo;
    Subscription m_authStatusSubs;
    Subscription m_accountSubs;
};
