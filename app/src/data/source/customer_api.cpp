/*
 * Sends customers to the add and update endpoints with the same body. That body is the customer's
 * JSON passed through requestData before posting, and each answer is mapped back to a Customer.
 */
#include "data/source/customer_api.h"

#include "domain/api/api_client.h"
#include "domain/api/api_converters.h"

CustomerApi::CustomerApi(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

// Shared by both endpoints, so create and update send identical bodies for the same customer.
static Json customerBody(const Customer &customer)
{
    Json body = customer.toJson();
    requestData(body);
    return body;
}

QCoro::Task<Customer> CustomerApi::create(const Customer &customer)
{
    return modelMapper(m_client->post(QStringLiteral("/add-customer"), customerBody(customer)),
                       &Customer::fromJson);
}

QCoro::Task<Customer> CustomerApi::update(const Customer &customer)
{
    return modelMapper(m_client->post(QStringLiteral("/update-customer"), customerBody(customer)),
                       &Customer::fromJson);
}
