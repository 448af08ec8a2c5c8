/*
 * Declares the CustomerRepo implementation around a shared CustomerApi. Its two overrides return
 * the API's tasks directly, so errors reach the caller unchanged.
 */
#pragma once

#include "domain/repo/customer_repo.h"

#include <memory>

class CustomerApi;

// Forwards customer records to the server.
class CustomerService : public CustomerRepo
{
public:
    explicit CustomerService(std::shared_ptr<CustomerApi> api);

    QCoro::Task<Customer> create(const Customer &customer) override;
    QCoro::Task<Customer> update(const Customer &customer) override;

private:
    std::shared_ptr<CustomerApi> m_api;
};
