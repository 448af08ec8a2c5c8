#pragma once

// The registry of a screen test: the fakes of the account services and the state machines
// the app root and the login screen ask for.
#include "di/service_locator.h"
#include "fake_repos.h"
#include "feature/auth/bloc/auth_bloc.h"
#include "feature/auth/login/login_bloc.h"

inline void registerFakeAppServices(std::shared_ptr<FakeAuthRepo> auth, std::shared_ptr<FakeAccountRepo> account)
{
    getIt().reset();
    getIt().registerSingleton<AuthRepo>(std::move(auth));
    getIt().registerSingleton<AccountRepo>(std::move(account));
    getIt().registerSingleton<MasterDataRepo>(std::make_shared<FakeMasterDataRepo>());
    getIt().registerFactory<LoginBloc>([] { return std::make_shared<LoginBloc>(getIt().get<AuthRepo>()); });
    getIt().registerFactory<AuthBloc>([] {
        return std::make_shared<AuthBloc>(getIt().get<AuthRepo>(), getIt().get<AccountRepo>(),
                                          getIt().get<MasterDataRepo>());
    });
}
