#pragma once

#include "domain/models/account_model/account_model.h"

#include <qcoro/qcorotask.h>

#include <memory>

class ApiClient;

// The shop account's profile with every setting.
class AccountApi
{
public:
    explicit AccountApi(std::shared_ptr<ApiClient> client);

    // GET "/profile"; ResponseMapperException when the answer's data is not an object.
    QCoro::Task<AccountModel> getProfile();

private:
    std::shared_ptr<ApiClient> m_client;
};
