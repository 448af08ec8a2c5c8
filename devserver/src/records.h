// The JSON forms the kiosk reads: the shop account with its settings, and the customer.
// Flags travel as the numbers 1/0, colours as 8 hexadecimal digits (alpha first), image
// references as {"_id", "path"}, rich texts as the JSON text of a Quill Delta document.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace shop {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// A setting of the wrong kind; `where` names the key, e.g. "intro_screen.status".
class RecordError : public std::runtime_error {
public:
    RecordError(const std::string &where, const std::string &problem)
        : std::runtime_error(where + ": " + problem)
    {
    }
};

// The complete settings of a shop account, every key present with its wire form, built from
// a description in the same keys where anything may be left out. The keys are the account's:
// "policy", "shop_logo", "intro_screen", "app_bg_color", "app_bg", "app_sliders",
// "app_setting", "reward_active", "reward_config". A rich text may also be given as the
// Delta document itself (a JSON list), and "type_color" as the list of colour entries.
OJson accountSettings(const Json &description);

struct ShopProfile {
    std::string id;
    std::string email;
    std::string name;
    std::string address;
    std::string phone;
    OJson settings; // accountSettings()
};

// The account as the profile endpoint answers it.
OJson accountJson(const ShopProfile &shop, const std::string &username);

struct Customer {
    std::string id;
    std::string fullName;
    std::string phone;
    std::string email;
    std::optional<std::int64_t> bdDay;
    std::optional<std::int64_t> bdMonth;
    std::optional<std::int64_t> bdYear;
    std::int64_t points = 0;
    bool neverAsk = false;
    bool neverAskEmail = false;
    std::int64_t visits = 0;
};

struct VisitStatus {
    bool firstTime = false;
    bool checked = false;
    std::optional<std::int64_t> checkinTimeMs; // only written when `checked`
};

OJson customerJson(const Customer &customer, const VisitStatus &status);

// One field validation error as the kiosk reads it: {"value", "msg", "param"}.
struct FieldError {
    std::string value;
    std::string msg;
    std::string param;
};
OJson fieldErrorsJson(const std::vector<FieldError> &errors);

// Reads the fields of a request body with their types checked; every problem is collected
// as a FieldError, so one answer names all bad fields.
class FieldReader {
public:
    explicit FieldReader(const Json &body)
        : m_body(body)
    {
    }

    // A text; nothing when absent or null. `required` reports a missing or empty text.
    std::optional<std::string> text(const char *key, bool required, size_t maxLength = 200);
    // A whole number in [min, max]; nothing when absent or null.
    std::optional<std::int64_t> integer(const char *key, std::int64_t min, std::int64_t max);
    // A flag: the number 1 or 0; nothing when absent or null.
    std::optional<bool> flag(const char *key);

    void add(const char *param, std::string value, std::string msg);
    const std::vector<FieldError> &errors() const { return m_errors; }

private:
    const Json *field(const char *key) const;
    const Json &m_body;
    std::vector<FieldError> m_errors;
};

// The shown form of any JSON value in a field error: a text as it is, anything else as JSON.
std::string shownValue(const Json &value);

bool isTenDigitPhone(const std::string &text);
bool isEmailAddress(const std::string &text);

} // namespace shop
