#include "di/di.h"

#include "data/_di/di_module.h"
#include "di/service_locator.h"
#include "domain/repo/checkin_repo.h"
#include "feature/home/bloc/checkin_bloc.h"

QCoro::Task<> configureDependencies()
{
    ServiceLocator &registry = getIt();
    co_await registerCheckinDataPackageModule(registry);

    // The state machines: a new one for every screen that asks.
    registry.registerFactory<CheckinBloc>(
        [] { return std::make_shared<CheckinBloc>(getIt().get<CheckinRepo>()); });

    co_await registry.allReady();
}
