// The shop server's data: shops, staff logins, tokens, customers and their visits, in SQLite.
// One connection, used by one request at a time; every change is one transaction.
#pragma once

#include "credentials.h"
#include "database.h"
#include "records.h"
#include "seed.h"
#include "time_util.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace shop {

struct Session {
    std::int64_t loginId = 0;
    std::string shopId;
    std::string username;
    std::string tokenId;
};

struct NewCustomer {
    std::string fullName;
    std::string phone;
    std::string email;
    std::optional<std::int64_t> bdDay;
    std::optional<std::int64_t> bdMonth;
    std::optional<std::int64_t> bdYear;
    bool neverAsk = false;
    bool neverAskEmail = false;
};

struct CustomerChanges {
    std::optional<std::string> fullName;
    std::optional<std::string> email;
    std::optional<std::int64_t> bdDay;
    std::optional<std::int64_t> bdMonth;
    std::optional<std::int64_t> bdYear;
    std::optional<bool> neverAsk;
    std::optional<bool> neverAskEmail;
};

struct CustomerAnswer {
    Customer customer;
    VisitStatus status;
};

class Store {
public:
    explicit Store(const std::string &path);

    bool hasShops();
    void applySeed(const Seed &seed);

    struct Login {
        std::int64_t id = 0;
        std::string passwordHash;
    };
    std::optional<Login> findLogin(const std::string &username);
    void saveToken(std::int64_t loginId, const IssuedToken &token, std::int64_t nowMs);
    // The session of a presented token; its hash is compared in constant time.
    std::optional<Session> session(const PresentedToken &token);
    void revokeToken(const std::string &tokenId);

    std::optional<ShopProfile> shop(const std::string &shopId);

    // A known phone gets today's visit and the shop's points, unless it already has a visit
    // within `today`; an unknown phone gives nothing and nothing is stored.
    std::optional<CustomerAnswer> checkin(const std::string &shopId, const std::string &phone, std::int64_t now,
                                          DaySpan today);
    // Creates the customer (or finds the one with that phone) and checks them in as above.
    CustomerAnswer addCustomer(const std::string &shopId, const NewCustomer &customer, std::int64_t now,
                               DaySpan today);
    // Nothing when the shop has no customer with that id.
    std::optional<CustomerAnswer> updateCustomer(const std::string &shopId, const std::string &customerId,
                                                 const CustomerChanges &changes);

private:
    void createSchema();
    std::optional<Customer> customerBy(const char *column, const std::string &shopId, const std::string &value);
    VisitStatus visitToday(Customer &customer, std::int64_t pointsPerVisit, std::int64_t now, DaySpan today);
    std::int64_t pointsPerVisit(const std::string &shopId);
    void insertCustomer(const std::string &shopId, const Customer &customer, std::int64_t now);

    std::mutex m_mutex;
    Database m_db;
};

} // namespace shop
