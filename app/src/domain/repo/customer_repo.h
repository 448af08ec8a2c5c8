/*
 * Asynchronous interface that sends a customer to be created or updated and yields the resulting
 * customer.
 */
#pragma once

#include "domain/models/customer/customer.h"

#include <qcoro/qcorotask.h>

// Creates and completes customers.
class CustomerRepo
{
public:
    virtual ~CustomerRepo() = default;

    virtual QCoro::Task<Customer> create(const Customer &customer) = 0;
    virtual QCoro::Task<Customer> update(const Customer &customer) = 0;
};
