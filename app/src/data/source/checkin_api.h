#pragma once

#include "domain/models/customer/customer.h"

#include <qcoro/qcorotask.h>

#include <memory>

class ApiClient;

// Checks a customer in by phone number.
class CheckinApi
{
public:
    explicit CheckinApi(std::shared_ptr<ApiClient> client);

    // POST "/checkin" {"phone"}; ResponseMapperException when the answer holds no customer.
    QCoro::Task<Customer> checkin(const QString &phone);

private:
    std::shared_ptr<ApiClient> m_client;
};
