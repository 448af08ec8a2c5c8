/*
 * Implements CheckinRepo by handing each phone number to CheckinApi and returning its task
 * unchanged.
 */
#include "data/service/checkin_service.h"

#include "data/source/checkin_api.h"

CheckinService::CheckinService(std::shared_ptr<CheckinApi> api)
    : m_api(std::move(api))
{
}

QCoro::Task<Customer> CheckinService::checkin(const QString &phone)
{
    return m_api->checkin(phone);
}
