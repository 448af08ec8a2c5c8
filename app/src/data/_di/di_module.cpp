/*
 * Registers the data layer with the service locator in dependency order. The preferences store and
 * package info are awaited first, then the server client, the endpoint factories, and the stores
 * and services built from them. Eager singletons are built at once through registry.get, so moving
 * one above a type it reads would ask for something not yet registered. Lazy ones resolve through
 * getIt() only when first requested. Callers must co_await the task so the asynchronous
 * registrations finish before anything reads them.
 */
#include "data/_di/di_module.h"

#include "config/config.h"
#include "core/latest_value_stream.h"
#include "data/service/account_service.h"
#include "data/service/auth_service.h"
#include "data/service/checkin_service.h"
#include "data/service/customer_service.h"
#include "data/service/master_data_service.h"
#include "data/source/account_api.h"
#include "data/source/auth_api.h"
#include "data/source/auth_local_store.h"
#include "data/source/checkin_api.h"
#include "data/source/customer_api.h"
#include "data/source/master_data_api.h"
#include "data/source/master_data_store.h"
#include "di/service_locator.h"
#include "domain/api/api_client.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"

#include <stdexcept>

// Awaits both asynchronous registrations before any get<PreferencesStore>() below, since
// AuthLocalStore and MasterDataStore read it eagerly.
QCoro::Task<> registerCheckinDataPackageModule(ServiceLocator &registry)
{
    PlatformServices &platform = platformServices();

    // 1. The preferences store, opened asynchronously.
    co_await registry.registerSingletonAsync<PreferencesStore>(platform.openPreferences);
    // 2. The package information, read asynchronously.
    co_await registry.registerSingletonAsync<PackageInfo>(
        [&platform]() -> QCoro::Task<std::shared_ptr<PackageInfo>> {
            // Wraps the awaited package info in a shared pointer, the form the asynchronous
            // singleton registration returns.
            co_return std::make_shared<PackageInfo>(co_await platform.packageInfo());
        });
    // 3. The server client; it appends "/app" to the configured base address.
    registry.registerSingleton<ApiClient>(std::make_shared<ApiClient>(Config::baseUrl()));
    // 4.-8. The endpoints, made at their first use.
    registry.registerLazySingleton<AuthApi>(
        [] { return std::make_shared<AuthApi>(getIt().get<ApiClient>()); });
    // Each endpoint shares the single ApiClient registered just above and is only constructed when
    // something first asks for it.
    registry.registerLazySingleton<AccountApi>(
        [] { return std::make_shared<AccountApi>(getIt().get<ApiClient>()); });
    registry.registerLazySingleton<CheckinApi>(
        [] { return std::make_shared<CheckinApi>(getIt().get<ApiClient>()); });
    registry.registerLazySingleton<MasterDataApi>(
        [] { return std::make_shared<MasterDataApi>(getIt().get<ApiClient>()); });
    registry.registerLazySingleton<CustomerApi>(
        [] { return std::make_shared<CustomerApi>(getIt().get<ApiClient>()); });
    // 9. SocketClient: registered with the live socket.
    // 10.
    registry.registerSingleton<CustomerRepo>(std::make_shared<CustomerService>(registry.get<CustomerApi>()));
    // 11. InAppUpdate: registered with the update notice.
    // 12.
    if (!platform.secureStore)
        throw std::logic_error("no secure store registered by the platform");
    // Reached only after the secure-store check, so AuthLocalStore always gets a non-null
    // SecureStore; it shares the PreferencesStore with MasterDataStore.
    registry.registerSingleton<AuthLocalStore>(
        std::make_shared<AuthLocalStore>(platform.secureStore, registry.get<PreferencesStore>()));
    // 13.
    registry.registerSingleton<MasterDataStore>(
        std::make_shared<MasterDataStore>(registry.get<PreferencesStore>()));
    // 14.
    registry.registerSingleton<CheckinRepo>(std::make_shared<CheckinService>(registry.get<CheckinApi>()));
    // 15. Made at its first use.
    registry.registerLazySingleton<AccountRepo>([] {
        // Each service gets its own fresh LatestValueStream. AuthLocalStore is registered eagerly
        // above, so it already exists whenever this factory first runs.
        return std::make_shared<AccountService>(getIt().get<AccountApi>(), getIt().get<AuthLocalStore>(),
                                                LatestValueStream<AccountModel>());
    });
    // 16.
    registry.registerSingleton<AuthRepo>(std::make_shared<AuthService>(
        registry.get<AuthApi>(), registry.get<AuthLocalStore>(), registry.get<ApiClient>(),
        LatestValueStream<AuthStatus>()));
    // 17.
    registry.registerSingleton<MasterDataRepo>(std::make_shared<MasterDataService>(
        registry.get<MasterDataApi>(), registry.get<MasterDataStore>()));
}
