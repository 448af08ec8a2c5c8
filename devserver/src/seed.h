// The seed file: the shops a new database starts with, their staff logins and settings, and
// optionally some customers with earlier visits. See README.md for its form.
#pragma once

#include "records.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace shop {

class SeedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SeedLogin {
    std::string username;
    std::string passwordHash;
};

struct SeedCustomer {
    Customer customer;
    std::vector<std::int64_t> visitsMs;
};

struct SeedShop {
    ShopProfile profile;
    std::int64_t pointsPerVisit = 0;
    std::vector<SeedLogin> logins;
    std::vector<SeedCustomer> customers;
};

struct Seed {
    std::vector<SeedShop> shops;
};

// Reads and checks a seed file; passwords are hashed here. Throws SeedError naming the problem.
Seed loadSeed(const std::string &path);

} // namespace shop
