#pragma once

#include "domain/models/customer/customer.h"

#include <qcoro/qcorotask.h>

#include <QString>

// Checks a customer in by phone number.
class CheckinRepo
{
public:
    virtual ~CheckinRepo() = default;

    // Sends the ten-digit phone number and returns the customer the server answers with.
    // Fails with the server client's typed failures, also when the answer holds no customer.
    virtual QCoro::Task<Customer> checkin(const QString &phone) = 0;
};
