#pragma once

#include "domain/models/master_data/master_data.h"

#include <qcoro/qcorotask.h>

#include <memory>

class ApiClient;

// The server's master data.
class MasterDataApi
{
public:
    explicit MasterDataApi(std::shared_ptr<ApiClient> client);

    // GET "/master-data"; ResponseMapperException when the answer's data is not an object.
    QCoro::Task<MasterData> get();

private:
    std::shared_ptr<ApiClient> m_client;
};
