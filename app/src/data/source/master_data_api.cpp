/*
 * Fetches master data with a GET through the shared ApiClient and maps the answer's data with
 * MasterData::fromJson.
 */
#include "data/source/master_data_api.h"

#include "domain/api/api_client.h"
#include "domain/api/api_converters.h"

MasterDataApi::MasterDataApi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<MasterData> MasterDataApi::get()
{
    return modelMapper(m_client->get(QStringLiteral("/master-data")), &MasterData::fromJson);
}
