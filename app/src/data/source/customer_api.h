#pragma once

#include "domain/models/customer/customer.h"

#include <qcoro/qcorotask.h>

#include <memory>

class ApiClient;

// Creates and completes customers. The body is the customer's written form without null
// and empty-text values.
class CustomerApi
{
public:
    explicit CustomerApi(std::shared_ptr<ApiClient> client);

    // POST "/add-customer"; the customer as stored by the server.
    QCoro::Task<Customer> create(const Customer &customer);
    // POST "/update-customer"; the customer as stored by the server.
    QCoro::Task<Customer> update(const Customer &customer);

private:
    std::shared_ptr<ApiClient> m_client;
};
