/*
 * Implements CustomerRepo as a pass-through: create and update return CustomerApi's tasks for the
 * same customer, with no caching or error handling added.
 */
#include "data/service/customer_service.h"

#include "data/source/customer_api.h"

CustomerService::CustomerService(std::shared_ptr<CustomerApi> api)
    : m_api(std::move(api))
{
}

QCoro::Task<Customer> CustomerService::create(const Customer &customer)
{
    return m_api->create(customer);
}

QCoro::Task<Customer> CustomerService::update(const Customer &customer)
{
    return m_api->update(customer);
}
