#pragma once

#include "domain/repo/master_data_repo.h"

#include <memory>

class MasterDataApi;
class MasterDataStore;

// Keeps MasterData::instant current: the stored master data, then the server's.
class MasterDataService : public MasterDataRepo
{
public:
    MasterDataService(std::shared_ptr<MasterDataApi> api, std::shared_ptr<MasterDataStore> store);

    // Never fails: a failing store or server leaves MasterData::instant as it was. Stored data
    // that cannot be read is skipped, and the server's answer replaces it.
    QCoro::Task<MasterData> fetch() override;

private:
    std::shared_ptr<MasterDataApi> m_api;
    std::shared_ptr<MasterDataStore> m_store;
};
