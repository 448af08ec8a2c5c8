/*
 * Loads the seed JSON file and turns it into Seed records ready for Store::applySeed. The file is
 * parsed without exceptions and must hold a non-empty "shops" list. readShop checks each shop,
 * reuses accountSettings for its settings and hashes every login password. readCustomer validates
 * customers with FieldReader plus the phone and e-mail checks. Uniqueness is enforced as it is
 * read: usernames and shop ids across the whole file and phones within one shop, matching the
 * unique keys of the store's tables. Any problem becomes a SeedError whose message starts with the
 * path, for example "shops[1].customers[0].phone".
 */
#include "seed.h"

#include "credentials.h"
#include "time_util.h"

#include <fstream>
#include <set>
#include <sstream>

namespace shop {

namespace {

// Unlike FieldReader, this throws at the first problem; a present empty text still satisfies
// `required`.
std::string textOf(const Json &object, const char *key, const std::string &where, bool required)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required)
            throw SeedError(where + "." + key + ": is required");
        return {};
    }
    if (!it->is_string())
        throw SeedError(where + "." + key + ": must be a text");
    return it->get<std::string>();
}

// Joins all errors into one message: where "shops[0].customers[2]" with a missing phone gives
// "shops[0].customers[2].phone: is required", and each further error follows after "; ".
std::string describe(const std::string &where, const std::vector<FieldError> &errors)
{
    std::string message;
    for (const FieldError &e : errors)
        message += (message.empty() ? "" : "; ") + where + "." + e.param + ": " + e.msg;
    return message;
}

SeedCustomer readCustomer(const Json &in, const std::string &where)
{
    if (!in.is_object())
        throw SeedError(where + ": must be an object");
    FieldReader reader(in);
    SeedCustomer seeded;
    Customer &c = seeded.customer;
    // A missing phone is recorded by FieldReader as required, and the digit check runs only on a
    // non-empty phone so one problem is not reported twice.
    c.phone = reader.text("phone", true).value_or("");
    if (!c.phone.empty() && !isTenDigitPhone(c.phone))
        reader.add("phone", c.phone, "must be 10 digits");
    c.fullName = reader.text("full_name", false).value_or("");
    c.email = reader.text("email", false, 254).value_or("");
    if (!c.email.empty() && !isEmailAddress(c.email))
        reader.add("email", c.email, "is not a valid e-mail address");
    // An absent birthday part stays unset (stored as NULL), while an absent points value becomes
    // 0.
    c.bdDay = reader.integer("bd_day", 1, 31);
    c.bdMonth = reader.integer("bd_month", 1, 12);
    c.bdYear = reader.integer("bd_year", 1900, 2100);
    c.points = reader.integer("points", 0, 1'000'000'000).value_or(0);
    // The seed's "ask" and "ask_email" flags fill neverAsk and neverAskEmail directly, mirroring
    // how customerJson writes them back.
    c.neverAsk = reader.flag("ask").value_or(false);
    c.neverAskEmail = reader.flag("ask_email").value_or(false);
    // All field errors are gathered first, so one SeedError names every bad field of this
    // customer.
    if (!reader.errors().empty())
        throw SeedError(describe(where, reader.errors()));
    // Ids and visits are read only after the field checks pass; an absent id gets a fresh record
    // id.
    c.id = textOf(in, "_id", where, false);
    if (c.id.empty())
        c.id = newRecordId();
    if (const auto visits = in.find("visits"); visits != in.end() && !visits->is_null()) {
        if (!visits->is_array())
            throw SeedError(where + ".visits: must be a list of ISO 8601 times");
        for (const Json &visit : *visits) {
            // Anything that is not a text, or a text parseIso cannot read, stops the load with the
            // offending value shown.
            const auto ms = visit.is_string() ? parseIso(visit.get<std::string>()) : std::nullopt;
            if (!ms)
                throw SeedError(where + ".visits: " + shownValue(visit) + " is not an ISO 8601 time");
            seeded.visitsMs.push_back(*ms);
        }
    }
    // The visit count comes from the listed times, so a customer with two visits starts with
    // visits 2.
    c.visits = static_cast<std::int64_t>(seeded.visitsMs.size());
    return seeded;
}

SeedShop readShop(const Json &in, const std::string &where, std::set<std::string> &usernames)
{
    if (!in.is_object())
        throw SeedError(where + ": must be an object");
    SeedShop shop;
    ShopProfile &p = shop.profile;
    p.id = textOf(in, "_id", where, false);
    if (p.id.empty())
        p.id = newRecordId();
    p.email = textOf(in, "email", where, false);
    p.name = textOf(in, "shop_name", where, true);
    p.address = textOf(in, "shop_address", where, false);
    p.phone = textOf(in, "shop_phone", where, false);
    // Settings errors are re-prefixed with the shop path: "intro_screen.status: ..." becomes
    // "shops[0].intro_screen.status: ...".
    try {
        p.settings = accountSettings(in);
    } catch (const RecordError &e) {
        throw SeedError(where + "." + e.what());
    }
    // accountSettings always writes app_setting._id (empty when absent), so this lookup finds it
    // and fills an empty one with a new id.
    if (p.settings["app_setting"]["_id"].get<std::string>().empty())
        p.settings["app_setting"]["_id"] = newRecordId();

    const auto points = in.find("points_per_visit");
    if (points != in.end() && !points->is_null()) {
        // Only a JSON integer from 0 to 10000 is accepted; 5.0 is refused because it is a
        // floating-point value, and an absent value keeps the default 0.
        if (!points->is_number_integer() || points->get<std::int64_t>() < 0 || points->get<std::int64_t>() > 10'000)
            throw SeedError(where + ".points_per_visit: must be a whole number from 0 to 10000");
        shop.pointsPerVisit = points->get<std::int64_t>();
    }

    // Every shop needs at least one login.
    const auto logins = in.find("logins");
    if (logins == in.end() || !logins->is_array() || logins->empty())
        throw SeedError(where + ".logins: must be a list of {\"username\", \"password\"}");
    for (size_t i = 0; i < logins->size(); ++i) {
        const std::string here = where + ".logins[" + std::to_string(i) + "]";
        const Json &login = (*logins)[i];
        if (!login.is_object())
            throw SeedError(here + ": must be an object");
        const std::string username = textOf(login, "username", here, true);
        const std::string password = textOf(login, "password", here, true);
        // Empty usernames and passwords shorter than 8 bytes are refused before hashing.
        if (username.empty() || password.size() < 8)
            throw SeedError(here + ": needs a username and a password of at least 8 characters");
        // `usernames` is shared by all shops in the file, so a name may appear only once in the
        // whole seed, matching the UNIQUE username column of the logins table.
        if (!usernames.insert(username).second)
            throw SeedError(here + ".username: \"" + username + "\" is used twice");
        shop.logins.push_back({username, hashPassword(password)});
    }

    // The phone set is per shop, so two shops may each have a customer with the same phone,
    // matching the (shop_id, phone) key of the customers table.
    if (const auto customers = in.find("customers"); customers != in.end() && !customers->is_null()) {
        if (!customers->is_array())
            throw SeedError(where + ".customers: must be a list");
        std::set<std::string> phones;
        for (size_t i = 0; i < customers->size(); ++i) {
            const std::string here = where + ".customers[" + std::to_string(i) + "]";
            SeedCustomer customer = readCustomer((*customers)[i], here);
            if (!phones.insert(customer.customer.phone).second)
                throw SeedError(here + ".phone: used twice in this shop");
            shop.customers.push_back(std::move(customer));
        }
    }
    return shop;
}

} // namespace

Seed loadSeed(const std::string &path)
{
    // Opened in binary mode so the bytes reach the JSON parser unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SeedError("cannot read the seed file " + path);
    std::stringstream content;
    content << file.rdbuf();
    // The third argument turns off exceptions; a parse error yields a discarded value, which is
    // checked next.
    const Json root = Json::parse(content.str(), nullptr, false);
    if (root.is_discarded())
        throw SeedError(path + " is not valid JSON");
    if (!root.is_object() || !root.contains("shops") || !root["shops"].is_array() || root["shops"].empty())
        throw SeedError(path + ": expected an object with a non-empty list \"shops\"");

    Seed seed;
    std::set<std::string> usernames;
    std::set<std::string> ids;
    for (size_t i = 0; i < root["shops"].size(); ++i) {
        SeedShop shop = readShop(root["shops"][i], "shops[" + std::to_string(i) + "]", usernames);
        // Duplicate shop ids are caught here, after the shop is fully read; an id generated by
        // newRecordId takes part in the same check.
        if (!ids.insert(shop.profile.id).second)
            throw SeedError("shops[" + std::to_string(i) + "]._id: used twice");
        seed.shops.push_back(std::move(shop));
    }
    return seed;
}

} // namespace shop
