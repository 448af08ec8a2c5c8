/*
 * Turns loosely written shop descriptions into the exact JSON the kiosk reads, and checks request
 * fields against their declared kinds. Small readers in the anonymous namespace each take one
 * optional key. They treat absent and null alike, fill in a default, and throw RecordError naming
 * the dotted path of a bad key. accountSettings runs them in a fixed order, and because OJson
 * keeps insertion order, every account carries the same keys in the same sequence. accountJson and
 * customerJson build answers from stored records. FieldReader instead collects every problem as a
 * FieldError, so one reply can list all the bad fields at once.
 */
#include "records.h"

#include "time_util.h"

#include <cctype>
#include <cmath>

namespace shop {

namespace {

// Gives nullptr both for a missing key and for an explicit null, so every reader below treats null
// exactly like an omitted key.
const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Builds the dotted path used in error messages: join("", "policy") gives "policy", and
// join("intro_screen", "status") gives "intro_screen.status".
std::string join(const std::string &where, const char *key)
{
    return where.empty() ? std::string(key) : where + "." + key;
}

// The function-local static lets callers hold the returned reference after the call; a present
// value of another kind is an error rather than being ignored.
const Json &objectOrEmpty(const Json &parent, const char *key, const std::string &where)
{
    static const Json empty = Json::object();
    const Json *value = member(parent, key);
    if (!value)
        return empty;
    if (!value->is_object())
        throw RecordError(join(where, key), "must be an object");
    return *value;
}

// The fallback is used only when the key is absent or null; an empty text that is present is
// returned as is.
std::string text(const Json &object, const char *key, const std::string &where, const std::string &fallback = {})
{
    const Json *value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        throw RecordError(join(where, key), "must be a text");
    return value->get<std::string>();
}

// A rich text: the JSON text of a Delta document, or the document (a list of operations).
std::string richText(const Json &object, const char *key, const std::string &where)
{
    // A text is passed through without checking that it is valid Delta JSON; only the list form is
    // inspected.
    const Json *value = member(object, key);
    if (!value)
        return {};
    if (value->is_string())
        return value->get<std::string>();
    if (!value->is_array())
        throw RecordError(join(where, key), "must be a rich-text document (a list of operations) or its JSON text");
    // Every element must be an object with an "insert" member, so a document containing only
    // retain or delete operations is rejected.
    for (const Json &op : *value) {
        if (!op.is_object() || !op.contains("insert"))
            throw RecordError(join(where, key), "every operation of a stored document must be an insert");
    }
    // Serialising the list means the stored form is always a JSON text, whichever form was given.
    return value->dump();
}

// Floating-point values are truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
std::int64_t whole(const Json &object, const char *key, const std::string &where, std::int64_t fallback)
{
    const Json *value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        throw RecordError(join(where, key), "must be a number");
    if (value->is_number_float())
        return static_cast<std::int64_t>(std::trunc(value->get<double>()));
    return value->get<std::int64_t>();
}

// A non-number throws, but any number is accepted and becomes 1 only if it truncates to exactly 1:
// 1 gives 1, while 0, 2 and -1 give 0.
int flag(const Json &object, const char *key, const std::string &where, bool fallback)
{
    const Json *value = member(object, key);
    if (!value)
        return fallback ? 1 : 0;
    if (!value->is_number())
        throw RecordError(join(where, key), "must be the number 1 or 0");
    return whole(object, key, where, 0) == 1 ? 1 : 0;
}

// Colours travel as 8 lower-case hex digits, alpha first; "#RRGGBB" and "AARRGGBB" are accepted.
std::optional<std::string> colourOf(const std::string &given)
{
    // Every '#' is dropped wherever it appears and letters are lower-cased, so "#FC9D64" becomes
    // "fc9d64".
    std::string hex;
    for (char c : given) {
        if (c != '#')
            hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Six digits get an opaque alpha prefix: "fc9d64" becomes "fffc9d64", while "80fc9d64" is kept
    // as given.
    if (hex.size() == 6)
        hex = "ff" + hex;
    if (hex.size() != 8)
        return std::nullopt;
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return hex;
}

// A null fallback makes an absent colour come out as JSON null instead of a default.
Json colour(const Json &object, const char *key, const std::string &where, const char *fallback)
{
    const Json *value = member(object, key);
    if (!value)
        return fallback ? Json(fallback) : Json(nullptr);
    if (!value->is_string())
        throw RecordError(join(where, key), "must be a colour text such as \"#fc9d64\"");
    const auto hex = colourOf(value->get<std::string>());
    if (!hex)
        throw RecordError(join(where, key), "must be 6 or 8 hexadecimal digits");
    return *hex;
}

// Keys are inserted as "_id" then "path", which fixes their order in the ordered output.
OJson imageObject(const std::string &id, const std::string &path)
{
    OJson image = OJson::object();
    image["_id"] = id;
    image["path"] = path;
    return image;
}

// An image reference: {"_id", "path"}, or only the id as a text. Absent gives the empty image,
// or null where the setting is optional.
OJson image(const Json &object, const char *key, const std::string &where, bool optional)
{
    const Json *value = member(object, key);
    if (!value)
        return optional ? OJson(nullptr) : imageObject("", "");
    // A bare text is taken as the id, with an empty path.
    if (value->is_string())
        return imageObject(value->get<std::string>(), "");
    if (!value->is_object())
        throw RecordError(join(where, key), "must be an image {\"_id\", \"path\"}");
    const std::string here = join(where, key);
    const std::string id = text(*value, "_id", here);
    const std::string path = text(*value, "path", here);
    // The path must be a bare file name: any slash or backslash, or a leading "..", is refused, so
    // "a/b.png" and "..x" both throw.
    if (path.find('/') != std::string::npos || path.find('\\') != std::string::npos || path.rfind("..", 0) == 0)
        throw RecordError(join(here, "path"), "must be a plain file name");
    return imageObject(id, path);
}

// "type_color": the JSON text of a list of colour sets, or the list itself.
Json colourSets(const Json &object, const char *key, const std::string &where)
{
    // Absent, null and the empty text all give null; a non-empty text must parse as JSON, and
    // parsing is done without exceptions so a bad text becomes a RecordError.
    const Json *value = member(object, key);
    if (!value)
        return nullptr;
    Json sets;
    if (value->is_string()) {
        if (value->get<std::string>().empty())
            return nullptr;
        sets = Json::parse(value->get<std::string>(), nullptr, false);
        if (sets.is_discarded())
            throw RecordError(join(where, key), "is not JSON text");
    } else {
        sets = *value;
    }
    if (!sets.is_array())
        throw RecordError(join(where, key), "must be a list of colour entries");
    for (const Json &entry : sets) {
        if (!entry.is_array())
            throw RecordError(join(where, key), "every entry must be a list");
    }
    // Like richText, the result is always stored as JSON text, even when the list itself was
    // given.
    return sets.dump();
}

// Builds the intro screen with defaults for every missing key: status 1, label "TAP TO CHECKIN" in
// white, background "fffc9d64" and type "nails".
OJson introSetting(const Json &account)
{
    const std::string where = "intro_screen";
    const Json &in = objectOrEmpty(account, "intro_screen", "");
    OJson out = OJson::object();
    out["status"] = flag(in, "status", where, true);
    out["label"] = text(in, "label", where, "TAP TO CHECKIN");
    out["label_color"] = colour(in, "label_color", where, "ffffffff");
    const Json *fonts = member(in, "label_fonts");
    // label_fonts stays null when absent, whereas an absent background_video becomes the empty
    // text.
    out["label_fonts"] = fonts ? OJson(text(in, "label_fonts", where)) : OJson(nullptr);
    out["background_color"] = colour(in, "background_color", where, "fffc9d64");
    const std::string type = text(in, "type", where, "nails");
    if (type != "nails" && type != "milktea")
        throw RecordError(join(where, "type"), "must be \"nails\" or \"milktea\"");
    out["type"] = type;
    out["type_color"] = colourSets(in, "type_color", where);
    out["hide_shop_info"] = flag(in, "hide_shop_info", where, false);
    out["is_custom"] = flag(in, "is_custom", where, false);
    out["background_video"] = text(in, "background_video", where);
    out["background"] = image(in, "background", where, false);
    out["title"] = richText(in, "title", where);
    return out;
}

// Each banner's errors name its index, for example "app_sliders[2].title_color"; no list gives an
// empty array rather than null.
OJson banners(const Json &account)
{
    OJson out = OJson::array();
    const Json *list = member(account, "app_sliders");
    if (!list)
        return out;
    if (!list->is_array())
        throw RecordError("app_sliders", "must be a list of banners");
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "app_sliders[" + std::to_string(i) + "]";
        const Json &in = (*list)[i];
        if (!in.is_object())
            throw RecordError(where, "must be an object");
        OJson banner = OJson::object();
        // Both images are optional here, so a missing one is null rather than the empty image used
        // elsewhere.
        banner["background"] = image(in, "background", where, true);
        banner["title"] = richText(in, "title", where);
        banner["title_color"] = colour(in, "title_color", where, nullptr);
        banner["content"] = richText(in, "content", where);
        banner["content_color"] = colour(in, "content_color", where, nullptr);
        banner["foreground"] = image(in, "foreground", where, true);
        out.push_back(std::move(banner));
    }
    return out;
}

// An absent _id is left empty; loadSeed's readShop replaces an empty one with a fresh record id.
OJson appSetting(const Json &account)
{
    const std::string where = "app_setting";
    const Json &in = objectOrEmpty(account, "app_setting", "");
    OJson out = OJson::object();
    out["_id"] = text(in, "_id", where);
    out["audio"] = whole(in, "audio", where, 0);
    out["active_birthday_popup"] = flag(in, "active_birthday_popup", where, true);
    out["birthday_popup"] = richText(in, "birthday_popup", where);
    out["hide_points"] = flag(in, "hide_points", where, false);
    return out;
}

OJson rewardTiers(const Json &account)
{
    OJson out = OJson::array();
    const Json *list = member(account, "reward_config");
    if (!list)
        return out;
    if (!list->is_array())
        throw RecordError("reward_config", "must be a list of tiers");
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "reward_config[" + std::to_string(i) + "]";
        const Json &in = (*list)[i];
        if (!in.is_object())
            throw RecordError(where, "must be an object");
        OJson tier = OJson::object();
        tier["points"] = whole(in, "points", where, 0);
        tier["discount"] = whole(in, "discount", where, 0);
        const std::int64_t type = whole(in, "type", where, 1);
        if (type < 0 || type > 2)
            throw RecordError(join(where, "type"), "must be 0 (percent), 1 (money) or 2 (text)");
        tier["type"] = type;
        tier["txt"] = text(in, "txt", where);
        tier["exp"] = whole(in, "exp", where, 0);
        tier["status"] = flag(in, "status", where, true);
        out.push_back(std::move(tier));
    }
    return out;
}

// At most `bytes` bytes of `text`, not cutting a UTF-8 sequence in two.
std::string clipped(const std::string &text, size_t bytes)
{
    // The result may be up to three bytes longer than `bytes` because "..." is appended.
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    // Steps back over UTF-8 continuation bytes (10xxxxxx): for "café" (c a f C3 A9) and bytes 4,
    // text[4] is A9, so end moves to 3 and the result is "caf...".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "...";
}

} // namespace

// Every key is always written, including ones absent from the description, so a stored account has
// the full set in this order.
OJson accountSettings(const Json &description)
{
    if (!description.is_object())
        throw RecordError("shop", "must be an object");
    OJson out = OJson::object();
    out["policy"] = richText(description, "policy", "");
    out["shop_logo"] = image(description, "shop_logo", "", false);
    out["intro_screen"] = introSetting(description);
    out["app_bg_color"] = colour(description, "app_bg_color", "", nullptr);
    out["app_bg"] = image(description, "app_bg", "", false);
    out["app_sliders"] = banners(description);
    out["app_setting"] = appSetting(description);
    out["reward_active"] = flag(description, "reward_active", "", false);
    out["reward_config"] = rewardTiers(description);
    return out;
}

OJson accountJson(const ShopProfile &shop, const std::string &username)
{
    const OJson &s = shop.settings;
    // A key missing from the stored settings is answered as null instead of being left out.
    auto setting = [&s](const char *key) { return s.contains(key) ? s.at(key) : OJson(nullptr); };
    OJson out = OJson::object();
    out["_id"] = shop.id;
    out["email"] = shop.email;
    out["username"] = username;
    out["shop_name"] = shop.name;
    out["shop_address"] = shop.address;
    out["shop_phone"] = shop.phone;
    for (const char *key : {"policy", "shop_logo", "intro_screen", "app_bg_color", "app_bg", "app_sliders",
                            "app_setting", "reward_active", "reward_config"})
        out[key] = setting(key);
    return out;
}

// Birthday parts that are not set become null; the bool flags neverAsk and neverAskEmail are sent
// as 1 or 0 under "ask" and "ask_email".
OJson customerJson(const Customer &customer, const VisitStatus &status)
{
    auto optional = [](const std::optional<std::int64_t> &v) { return v ? OJson(*v) : OJson(nullptr); };
    OJson out = OJson::object();
    out["_id"] = customer.id;
    out["full_name"] = customer.fullName;
    out["phone"] = customer.phone;
    out["email"] = customer.email;
    out["bd_day"] = optional(customer.bdDay);
    out["bd_month"] = optional(customer.bdMonth);
    out["bd_year"] = optional(customer.bdYear);
    out["points"] = customer.points;
    out["ask"] = customer.neverAsk ? 1 : 0;
    out["ask_email"] = customer.neverAskEmail ? 1 : 0;
    out["first_time"] = status.firstTime;
    out["checked"] = status.checked;
    // checkin_time appears only when the customer is checked in and a time is known; otherwise the
    // key is absent.
    if (status.checked && status.checkinTimeMs)
        out["checkin_time"] = isoUtc(*status.checkinTimeMs);
    return out;
}

OJson fieldErrorsJson(const std::vector<FieldError> &errors)
{
    OJson out = OJson::array();
    for (const FieldError &e : errors) {
        OJson item = OJson::object();
        item["value"] = e.value;
        item["msg"] = e.msg;
        item["param"] = e.param;
        out.push_back(std::move(item));
    }
    return out;
}

std::string shownValue(const Json &value)
{
    // A text is shown without its quotes and anything else as JSON, each cut to about 100 bytes so
    // a huge value cannot bloat the error list.
    return clipped(value.is_string() ? value.get<std::string>() : value.dump(), 100);
}

const Json *FieldReader::field(const char *key) const
{
    return member(m_body, key);
}

void FieldReader::add(const char *param, std::string value, std::string msg)
{
    // The param comes last in the braces to match FieldError's member order (value, msg, param).
    m_errors.push_back({std::move(value), std::move(msg), param});
}

std::optional<std::string> FieldReader::text(const char *key, bool required, size_t maxLength)
{
    const Json *value = field(key);
    if (!value) {
        if (required)
            add(key, "", "is required");
        return std::nullopt;
    }
    if (!value->is_string()) {
        add(key, shownValue(*value), "must be a text");
        return std::nullopt;
    }
    std::string given = value->get<std::string>();
    // An empty text counts as missing only when required; an optional empty text is returned as
    // the empty text.
    if (required && given.empty()) {
        add(key, given, "is required");
        return std::nullopt;
    }
    size_t characters = 0;
    // Counts UTF-8 code points by skipping continuation bytes: "é" is two bytes but one character,
    // so the maxLength limit is measured in characters.
    for (unsigned char c : given)
        characters += (c & 0xC0) != 0x80;
    if (characters > maxLength) {
        // The echoed value is cut to 20 bytes so an overlong input is not sent back in full.
        add(key, clipped(given, 20), "must be at most " + std::to_string(maxLength) + " characters");
        return std::nullopt;
    }
    return given;
}

std::optional<std::int64_t> FieldReader::integer(const char *key, std::int64_t min, std::int64_t max)
{
    const Json *value = field(key);
    if (!value)
        return std::nullopt;
    const std::string range = "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value->is_number()) {
        add(key, shownValue(*value), range);
        return std::nullopt;
    }
    // Reading through double accepts 3.0 as 3 but refuses 3.5; the range message is the same for
    // the wrong kind and for out-of-range values.
    double number = value->get<double>();
    if (std::trunc(number) != number || number < double(min) || number > double(max)) {
        add(key, shownValue(*value), range);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

std::optional<bool> FieldReader::flag(const char *key)
{
    const Json *value = field(key);
    if (!value)
        return std::nullopt;
    // The number 1.0 is accepted as true, but a JSON true or false is refused because it is not a
    // number.
    if (!value->is_number() || (value->get<double>() != 0 && value->get<double>() != 1)) {
        add(key, shownValue(*value), "must be the number 1 or 0");
        return std::nullopt;
    }
    return value->get<double>() == 1;
}

bool isTenDigitPhone(const std::string &text)
{
    if (text.size() != 10)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool isEmailAddress(const std::string &text)
{
    // local@domain.tld: no blanks or control characters, one "@", a dot in the domain that is
    // neither its first nor its last character.
    if (text.size() > 254)
        return false;
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at > 64 || text.find('@', at + 1) != std::string::npos)
        return false;
    for (unsigned char c : text) {
        if (c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '\\')
            return false;
    }
    const std::string domain = text.substr(at + 1);
    const size_t dot = domain.rfind('.');
    return dot != std::string::npos && dot != 0 && dot + 1 < domain.size() && domain.find("..") == std::string::npos
        && domain.front() != '-' && domain.front() != '.';
}

} // namespace shop
