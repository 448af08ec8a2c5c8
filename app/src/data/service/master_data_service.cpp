/*
 * Refreshes the process-wide MasterData::instant in two steps, stored copy then server copy, and
 * returns whatever instant holds afterwards. Each step catches and logs its own exceptions, so
 * neither the store nor the server makes fetch fail.
 */
#include "data/service/master_data_service.h"

#include "data/source/master_data_api.h"
#include "data/source/master_data_store.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcMasterData, "kestory.masterdata")

MasterDataService::MasterDataService(std::shared_ptr<MasterDataApi> api, std::shared_ptr<MasterDataStore> store)
    : m_api(std::move(api))
    , m_store(std::move(store))
{
}

QCoro::Task<MasterData> MasterDataService::fetch()
{
    // Unreadable stored data must not keep the server's fresh data out for good: it is skipped.
    try {
        if (const std::optional<MasterData> stored = m_store->get())
            MasterData::setInstant(*stored);
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "stored master data unreadable:" << error.what();
    }
    try {
        const MasterData fresh = co_await m_api->get();
        MasterData::setInstant(fresh);
        // Instant is set before saving, so a failed save still leaves the fresh data in memory;
        // the save's bool is ignored.
        co_await m_store->save(fresh);
    } catch (const std::exception &error) {
        qCInfo(lcMasterData) << "master data not refreshed:" << error.what();
    }
    co_return MasterData::instant();
}
