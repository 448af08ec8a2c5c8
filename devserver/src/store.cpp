/*
 * Keeps shops, logins, tokens, customers and visits in an SQLite database. It creates the schema
 * when opened and answers the server's queries. Each public method locks m_mutex for its whole
 * run, and those that write several rows also hold a Transaction. The private helpers customerBy,
 * pointsPerVisit, visitToday and insertCustomer take no lock, and here they are called only from
 * inside a locked method. Check-in and sign-up share visitToday, which records at most one visit,
 * with points, per customer per day span.
 */
#include "store.h"

namespace shop {

namespace {
constexpr int kSchemaVersion = 1;
}

Store::Store(const std::string &path)
    : m_db(path)
{
    createSchema();
}

void Store::createSchema()
{
    // Before any table exists, user_version reads 0, so a fresh file passes the check and gets the
    // full schema.
    Statement version(m_db, "PRAGMA user_version");
    version.step();
    const auto current = version.integer(0);
    if (current > kSchemaVersion)
        throw DatabaseError("the database was written by a newer shop-server (schema " + std::to_string(current) + ")");
    Transaction tx(m_db);
    // Every statement uses IF NOT EXISTS, so reopening an existing version-1 database leaves its
    // tables and data untouched.
    m_db.exec(R"SQL(
        CREATE TABLE IF NOT EXISTS shops (
            id TEXT PRIMARY KEY,
            email TEXT NOT NULL,
            name TEXT NOT NULL,
            address TEXT NOT NULL,
            phone TEXT NOT NULL,
            settings TEXT NOT NULL,
            points_per_visit INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS logins (
            id INTEGER PRIMARY KEY,
            shop_id TEXT NOT NULL REFERENCES shops(id),
            username TEXT NOT NULL UNIQUE,
            password_hash TEXT NOT NULL
        );
        CREATE TABLE IF NOT EXISTS tokens (
            id TEXT PRIMARY KEY,
            hash BLOB NOT NULL,
            login_id INTEGER NOT NULL REFERENCES logins(id),
            created_at INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS customers (
            id TEXT PRIMARY KEY,
            shop_id TEXT NOT NULL REFERENCES shops(id),
            phone TEXT NOT NULL,
            full_name TEXT NOT NULL,
            email TEXT NOT NULL,
            bd_day INTEGER,
            bd_month INTEGER,
            bd_year INTEGER,
            points INTEGER NOT NULL,
            never_ask INTEGER NOT NULL,
            never_ask_email INTEGER NOT NULL,
            created_at INTEGER NOT NULL,
            UNIQUE (shop_id, phone)
        );
        CREATE TABLE IF NOT EXISTS visits (
            id INTEGER PRIMARY KEY,
            customer_id TEXT NOT NULL REFERENCES customers(id),
            at_ms INTEGER NOT NULL,
            points INTEGER NOT NULL
        );
        CREATE INDEX IF NOT EXISTS visits_by_customer ON visits (customer_id, at_ms);
        PRAGMA user_version = 1;
    )SQL");
    tx.commit();
}

bool Store::hasShops()
{
    std::lock_guard lock(m_mutex);
    Statement q(m_db, "SELECT EXISTS (SELECT 1 FROM shops)");
    q.step();
    return q.integer(0) != 0;
}

// The whole seed is written in one transaction; a duplicate key in any INSERT makes the step fail
// before commit is reached.
void Store::applySeed(const Seed &seed)
{
    std::lock_guard lock(m_mutex);
    Transaction tx(m_db);
    // One timestamp is used as created_at for every seeded customer.
    const std::int64_t now = nowMs();
    for (const SeedShop &s : seed.shops) {
        const ShopProfile &p = s.profile;
        Statement(m_db, "INSERT INTO shops (id, email, name, address, phone, settings, points_per_visit) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(1, p.id)
            .bind(2, p.email)
            .bind(3, p.name)
            .bind(4, p.address)
            .bind(5, p.phone)
            .bind(6, p.settings.dump())
            .bind(7, s.pointsPerVisit)
            .step();
        for (const SeedLogin &login : s.logins) {
            Statement(m_db, "INSERT INTO logins (shop_id, username, password_hash) VALUES (?, ?, ?)")
                .bind(1, p.id)
                .bind(2, login.username)
                .bind(3, login.passwordHash)
                .step();
        }
        for (const SeedCustomer &sc : s.customers) {
            const Customer &c = sc.customer;
            insertCustomer(p.id, c, now);
            for (std::int64_t at : sc.visitsMs) {
                // Seeded visits carry 0 points; the customer's points come only from the seed's
                // "points" value.
                Statement(m_db, "INSERT INTO visits (customer_id, at_ms, points) VALUES (?, ?, 0)")
                    .bind(1, c.id)
                    .bind(2, at)
                    .step();
            }
        }
    }
    tx.commit();
}

std::optional<Store::Login> Store::findLogin(const std::string &username)
{
    std::lock_guard lock(m_mutex);
    Statement q(m_db, "SELECT id, password_hash FROM logins WHERE username = ?");
    q.bind(1, username);
    if (!q.step())
        return std::nullopt;
    // Returns the login's row id and stored password hash; checking the password is left to the
    // caller.
    return Login{q.integer(0), q.text(1)};
}

void Store::saveToken(std::int64_t loginId, const IssuedToken &token, std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    // Only the token's hash is stored, as a blob keyed by the token id.
    Statement(m_db, "INSERT INTO tokens (id, hash, login_id, created_at) VALUES (?, ?, ?, ?)")
        .bind(1, token.id)
        .bindBlob(2, token.hash.data(), static_cast<int>(token.hash.size()))
        .bind(3, loginId)
        .bind(4, now)
        .step();
}

std::optional<Session> Store::session(const PresentedToken &token)
{
    std::lock_guard lock(m_mutex);
    Statement q(m_db, "SELECT t.hash, l.id, l.shop_id, l.username FROM tokens t JOIN logins l ON l.id = t.login_id "
                      "WHERE t.id = ?");
    q.bind(1, token.id);
    // The token is found by its id, then the stored hash is compared with the presented one; an
    // unknown id and a mismatch both give no session.
    if (!q.step() || !sameHash(q.blob(0), token.hash))
        return std::nullopt;
    return Session{q.integer(1), q.text(2), q.text(3), token.id};
}

void Store::revokeToken(const std::string &tokenId)
{
    std::lock_guard lock(m_mutex);
    Statement(m_db, "DELETE FROM tokens WHERE id = ?").bind(1, tokenId).step();
}

std::optional<ShopProfile> Store::shop(const std::string &shopId)
{
    std::lock_guard lock(m_mutex);
    Statement q(m_db, "SELECT id, email, name, address, phone, settings FROM shops WHERE id = ?");
    q.bind(1, shopId);
    if (!q.step())
        return std::nullopt;
    // The settings column holds accountSettings' output as JSON text and is parsed back into the
    // ordered form.
    return ShopProfile{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), OJson::parse(q.text(5))};
}

// Every lookup is limited to the given shop, so a customer of another shop with the same phone or
// id is never returned; the visit count is computed live from the visits table.
std::optional<Customer> Store::customerBy(const char *column, const std::string &shopId, const std::string &value)
{
    // `column` is one of our own constants, never request data.
    const std::string sql = std::string("SELECT c.id, c.full_name, c.phone, c.email, c.bd_day, c.bd_month, c.bd_year, "
                                        "c.points, c.never_ask, c.never_ask_email, "
                                        "(SELECT COUNT(*) FROM visits v WHERE v.customer_id = c.id) "
                                        "FROM customers c WHERE c.shop_id = ? AND c.")
        + column + " = ?";
    Statement q(m_db, sql.c_str());
    q.bind(1, shopId).bind(2, value);
    if (!q.step())
        return std::nullopt;
    Customer c;
    c.id = q.text(0);
    c.fullName = q.text(1);
    c.phone = q.text(2);
    c.email = q.text(3);
    c.bdDay = q.optionalInteger(4);
    c.bdMonth = q.optionalInteger(5);
    c.bdYear = q.optionalInteger(6);
    c.points = q.integer(7);
    c.neverAsk = q.integer(8) != 0;
    c.neverAskEmail = q.integer(9) != 0;
    c.visits = q.integer(10);
    return c;
}

// A shop that is not found gives 0 points.
std::int64_t Store::pointsPerVisit(const std::string &shopId)
{
    Statement q(m_db, "SELECT points_per_visit FROM shops WHERE id = ?");
    q.bind(1, shopId);
    return q.step() ? q.integer(0) : 0;
}

VisitStatus Store::visitToday(Customer &customer, std::int64_t points, std::int64_t now, DaySpan today)
{
    VisitStatus status;
    // MIN(at_ms) over today's half-open span [begin, end) is NULL when there is no visit yet, and
    // otherwise gives the earliest check-in of the day.
    Statement earlier(m_db, "SELECT MIN(at_ms) FROM visits WHERE customer_id = ? AND at_ms >= ? AND at_ms < ?");
    earlier.bind(1, customer.id).bind(2, today.begin).bind(3, today.end);
    earlier.step();
    if (!earlier.isNull(0)) {
        status.checked = true;
        status.checkinTimeMs = earlier.integer(0);
    } else {
        // The first visit of the day inserts a visit row, adds the points in the database and
        // updates the in-memory copy so the answer matches the stored row.
        Statement(m_db, "INSERT INTO visits (customer_id, at_ms, points) VALUES (?, ?, ?)")
            .bind(1, customer.id)
            .bind(2, now)
            .bind(3, points)
            .step();
        Statement(m_db, "UPDATE customers SET points = points + ? WHERE id = ?").bind(1, points).bind(2, customer.id).step();
        customer.points += points;
        customer.visits += 1;
    }
    // A brand-new customer reaches visits 1 after this visit and is marked firstTime; a customer
    // whose only visit is today's stays firstTime when checking in again that day.
    status.firstTime = customer.visits <= 1;
    return status;
}

std::optional<CustomerAnswer> Store::checkin(const std::string &shopId, const std::string &phone, std::int64_t now,
                                             DaySpan today)
{
    std::lock_guard lock(m_mutex);
    Transaction tx(m_db);
    // An unknown phone returns nothing before commit, and no row has been written at that point.
    auto customer = customerBy("phone", shopId, phone);
    if (!customer)
        return std::nullopt;
    const VisitStatus status = visitToday(*customer, pointsPerVisit(shopId), now, today);
    tx.commit();
    return CustomerAnswer{*customer, status};
}

// A new customer row starts with points from the Customer (0 for a sign-up); unset birthday parts
// are bound as NULL.
void Store::insertCustomer(const std::string &shopId, const Customer &c, std::int64_t now)
{
    Statement(m_db, "INSERT INTO customers (id, shop_id, phone, full_name, email, bd_day, bd_month, bd_year, "
                    "points, never_ask, never_ask_email, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, c.id)
        .bind(2, shopId)
        .bind(3, c.phone)
        .bind(4, c.fullName)
        .bind(5, c.email)
        .bind(6, c.bdDay)
        .bind(7, c.bdMonth)
        .bind(8, c.bdYear)
        .bind(9, c.points)
        .bind(10, c.neverAsk ? 1 : 0)
        .bind(11, c.neverAskEmail ? 1 : 0)
        .bind(12, now)
        .step();
}

CustomerAnswer Store::addCustomer(const std::string &shopId, const NewCustomer &fresh, std::int64_t now, DaySpan today)
{
    std::lock_guard lock(m_mutex);
    Transaction tx(m_db);
    // If the phone is already known, the existing customer is used and the submitted name, e-mail
    // and birthday are ignored; only today's visit is recorded.
    auto customer = customerBy("phone", shopId, fresh.phone);
    if (!customer) {
        Customer c;
        c.id = newRecordId();
        c.fullName = fresh.fullName;
        c.phone = fresh.phone;
        c.email = fresh.email;
        c.bdDay = fresh.bdDay;
        c.bdMonth = fresh.bdMonth;
        c.bdYear = fresh.bdYear;
        c.neverAsk = fresh.neverAsk;
        c.neverAskEmail = fresh.neverAskEmail;
        insertCustomer(shopId, c, now);
        customer = c;
    }
    const VisitStatus status = visitToday(*customer, pointsPerVisit(shopId), now, today);
    tx.commit();
    return {*customer, status};
}

std::optional<CustomerAnswer> Store::updateCustomer(const std::string &shopId, const std::string &customerId,
                                                    const CustomerChanges &changes)
{
    std::lock_guard lock(m_mutex);
    Transaction tx(m_db);
    auto customer = customerBy("id", shopId, customerId);
    if (!customer)
        return std::nullopt;
    Customer &c = *customer;
    // Only the fields present in `changes` are replaced, so this call cannot clear a birthday part
    // back to NULL.
    if (changes.fullName)
        c.fullName = *changes.fullName;
    if (changes.email)
        c.email = *changes.email;
    if (changes.bdDay)
        c.bdDay = changes.bdDay;
    if (changes.bdMonth)
        c.bdMonth = changes.bdMonth;
    if (changes.bdYear)
        c.bdYear = changes.bdYear;
    if (changes.neverAsk)
        c.neverAsk = *changes.neverAsk;
    if (changes.neverAskEmail)
        c.neverAskEmail = *changes.neverAskEmail;
    // Phone and points are never changed here; the shop_id condition repeats the ownership check
    // done by customerBy.
    Statement(m_db, "UPDATE customers SET full_name = ?, email = ?, bd_day = ?, bd_month = ?, bd_year = ?, "
                    "never_ask = ?, never_ask_email = ? WHERE id = ? AND shop_id = ?")
        .bind(1, c.fullName)
        .bind(2, c.email)
        .bind(3, c.bdDay)
        .bind(4, c.bdMonth)
        .bind(5, c.bdYear)
        .bind(6, c.neverAsk ? 1 : 0)
        .bind(7, c.neverAskEmail ? 1 : 0)
        .bind(8, c.id)
        .bind(9, shopId)
        .step();
    tx.commit();
    // No visit is recorded, so `checked` stays false and the answer carries no checkin_time.
    VisitStatus status;
    status.firstTime = c.visits <= 1;
    return CustomerAnswer{c, status};
}

} // namespace shop
