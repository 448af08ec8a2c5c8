/*
 * Declares the CheckinRepo implementation, which holds a shared CheckinApi and passes each
 * check-in straight through to it.
 */
#pragma once

#include "domain/repo/checkin_repo.h"

#include <memory>

class CheckinApi;

// Forwards check-ins to the server.
class CheckinService : public CheckinRepo
{
public:
    explicit CheckinService(std::shared_ptr<CheckinApi> api);

    QCoro::Task<Customer> checkin(const QString &phone) override;

private:
    std::shared_ptr<CheckinApi> m_api;
};
