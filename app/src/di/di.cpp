#include "di/di.h"

#include "data/_di/di_module.h"
#include "di/service_locator.h"
#include "domain/api/api_client.h"
#include "domain/api/auth_interceptors.h"
#include "domain/repo/account_repo.h"
#include "domain/repo/auth_repo.h"
#include "domain/repo/checkin_repo.h"
#include "domain/repo/master_data_repo.h"
#include "feature/auth/bloc/auth_bloc.h"
#include "feature/auth/login/login_bloc.h"
#include "feature/home/bloc/checkin_bloc.h"

// The log-out of the registered AuthRepo, if it still exists.
static QCoro::Task<> logOutThrough(std::weak_ptr<AuthRepo> auth)
{
    if (const auto repo = auth.lock())
        co_await repo->logOut();
}

QCoro::Task<> configureDependencies()
{
    ServiceLocator &registry = getIt();
    co_await registerCheckinDataPackageModule(registry);

    // The state machines: a new one for every screen that asks.
    registry.registerFactory<CheckinBloc>(
        [] { return std::make_shared<CheckinBloc>(getIt().get<CheckinRepo>()); });
    registry.registerFactory<AuthBloc>([] {
        return std::make_shared<AuthBloc>(getIt().get<AuthRepo>(), getIt().get<AccountRepo>(),
                                          getIt().get<MasterDataRepo>());
    });
    registry.registerFactory<LoginBloc>([] { return std::make_shared<LoginBloc>(getIt().get<AuthRepo>()); });

    co_await registry.allReady();

    // A request refused with 401 logs the kiosk out.
    const std::weak_ptr<AuthRepo> auth = registry.get<AuthRepo>();
    registry.get<ApiClient>()->addInterceptor(
        std::make_shared<AuthInterceptors>([auth] { return logOutThrough(auth); }));
}
