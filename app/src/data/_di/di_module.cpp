#include "data/_di/di_module.h"

#include "di/service_locator.h"
#include "platform/platform_services.h"

QCoro::Task<> registerCheckinDataPackageModule(ServiceLocator &registry)
{
    PlatformServices &platform = platformServices();

    // 1. The preferences store, opened asynchronously.
    co_await registry.registerSingletonAsync<PreferencesStore>(platform.openPreferences);
    // 2. The package information, read asynchronously.
    co_await registry.registerSingletonAsync<PackageInfo>(
        [&platform]() -> QCoro::Task<std::shared_ptr<PackageInfo>> {
            co_return std::make_shared<PackageInfo>(co_await platform.packageInfo());
        });
}
