/*
 * Posts the phone number as {"phone": ...} to the check-in endpoint and maps the answer's data to
 * a Customer through modelMapper.
 */
#include "data/source/checkin_api.h"

#include "domain/api/api_client.h"
#include "domain/api/api_converters.h"

CheckinApi::CheckinApi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<Customer> CheckinApi::checkin(const QString &phone)
{
    Json body = Json::object();
    body["phone"] = JsonValue::toStdString(phone);
    return modelMapper(m_client->post(QStringLiteral("/checkin"), std::move(body)), &Customer::fromJson);
}
