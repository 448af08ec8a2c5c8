/*
 * Serves the kiosk's JSON API and the uploaded media files over cpp-httplib. installApi registers
 * every route on one shared Api object, which holds the Store, the configuration, the sign-in
 * throttle and the resolved media folder. Protected handlers run authenticate() first, then
 * shopOffset() and jsonBody() where needed, then read fields through a FieldReader, and answer
 * through reply() (served files excepted). When authenticate(), shopOffset() or jsonBody() return
 * nothing they have already written the refusal, so the caller only returns. Server-level hooks
 * refuse chunked bodies, wrap unhandled errors and exceptions in the same envelope, and log one
 * cleaned-up line per request.
 */
#include "http_api.h"

#include "credentials.h"
#include "time_util.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>

namespace shop {

namespace {

using httplib::Request;
using httplib::Response;

// Serializes stderr writes from the server's worker threads so their lines do not interleave.
std::mutex g_logMutex;

void logLine(const std::string &line)
{
    std::lock_guard lock(g_logMutex);
    std::cerr << line << std::endl;
}

void reply(Response &res, int status, bool success, const OJson &message, const OJson &data)
{
    OJson envelope = OJson::object();
    envelope["success"] = success;
    envelope["message"] = message;
    envelope["data"] = data;
    res.status = status;
    // No indentation, non-ASCII kept as UTF-8, and invalid UTF-8 in strings replaced instead of
    // making dump() throw.
    res.set_content(envelope.dump(-1, ' ', false, OJson::error_handler_t::replace), "application/json; charset=utf-8");
}

void ok(Response &res, const std::string &message, const OJson &data)
{
    reply(res, 200, true, message, data);
}

void fail(Response &res, int status, const std::string &message)
{
    reply(res, status, false, message, nullptr);
}

void invalid(Response &res, const std::vector<FieldError> &errors)
{
    reply(res, 422, false, fieldErrorsJson(errors), nullptr);
}

// Thrown from the parser callback to abort parsing; it is not a parse_error, so it gets its own
// catch.
struct TooDeep {};

// The body as a JSON object; on failure the answer is already set and nothing is returned.
// An empty body counts as an empty object.
std::optional<Json> jsonBody(const Request &req, Response &res)
{
    if (req.body.empty())
        return Json::object();
    Json body;
    try {
        // The callback sees each parse event with its nesting depth, so a body nested deeper than
        // 32 levels is refused before it is fully built.
        body = Json::parse(req.body, [](int depth, Json::parse_event_t, Json &) {
            if (depth > 32)
                throw TooDeep();
            return true;
        });
    } catch (const Json::parse_error &) {
        fail(res, 400, "The request body is not valid JSON");
        return std::nullopt;
    } catch (const TooDeep &) {
        fail(res, 400, "The request body is nested too deeply");
        return std::nullopt;
    }
    // Arrays, strings and numbers parse fine but are refused, because every handler reads named
    // fields.
    if (!body.is_object()) {
        fail(res, 400, "The request body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

std::optional<Session> authenticate(Store &store, const Request &req, Response &res)
{
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "bearer ";
    std::optional<Session> session;
    // The scheme is matched case-insensitively and the header must be longer than "bearer ", so
    // "Bearer abc" hands "abc" to parseToken() while a bare "Bearer " is refused.
    if (header.size() > scheme.size()) {
        bool bearer = true;
        for (size_t i = 0; i < scheme.size(); ++i)
            bearer = bearer && std::tolower(static_cast<unsigned char>(header[i])) == scheme[i];
        if (bearer) {
            if (const auto token = parseToken(std::string_view(header).substr(scheme.size())))
                session = store.session(*token);
        }
    }
    // Every way of failing gets the same 401, so the answer does not tell a malformed token from
    // one the store does not know.
    if (!session)
        fail(res, 401, "Access denied: please sign in again");
    return session;
}

// The shop's offset from UTC ("time-zone" header, minutes east); 0 when absent.
std::optional<int> shopOffset(const Request &req, Response &res)
{
    if (!req.has_header("time-zone"))
        return 0;
    // An absent header means UTC; a present but unparsable one is refused with 400 and nullopt.
    const auto offset = parseOffsetMinutes(req.get_header_value("time-zone"));
    if (!offset)
        fail(res, 400, "The time-zone header must be the offset from UTC in whole minutes");
    return offset;
}

std::string trimmed(const std::string &text)
{
    // "  Ann " followed by a newline becomes "Ann"; text of whitespace only becomes empty.
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::optional<std::string> phoneField(FieldReader &reader)
{
    auto phone = reader.text("phone", true);
    if (phone && !isTenDigitPhone(*phone)) {
        reader.add("phone", *phone, "must be 10 digits");
        return std::nullopt;
    }
    return phone;
}

std::optional<std::string> nameField(FieldReader &reader, bool required)
{
    auto name = reader.text("full_name", required, 100);
    if (!name)
        return std::nullopt;
    *name = trimmed(*name);
    // A name that trims to nothing is refused even when the field is optional, so an update cannot
    // blank a customer's name.
    if (name->empty()) {
        reader.add("full_name", "", "is required");
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> emailField(FieldReader &reader)
{
    auto email = reader.text("email", false, 254);
    if (!email)
        return std::nullopt;
    *email = trimmed(*email);
    // An empty e-mail passes and is handed on as an empty string, not as nullopt.
    if (!email->empty() && !isEmailAddress(*email)) {
        reader.add("email", *email, "is not a valid e-mail address");
        return std::nullopt;
    }
    return email;
}

bool safeSegment(const std::string &segment)
{
    // A leading dot rules out ".", ".." and hidden files; with only letters, digits, '.', '_' and
    // '-' allowed, no segment can hold a path separator.
    if (segment.empty() || segment.size() > 128 || segment.front() == '.')
        return false;
    for (char c : segment) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

const char *mediaType(const std::filesystem::path &file)
{
    std::string ext = file.extension().string();
    // Compared in lower case, so "PHOTO.JPG" is served as image/jpeg; unknown extensions go out as
    // a generic byte stream.
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".webp")
        return "image/webp";
    if (ext == ".mp4")
        return "video/mp4";
    if (ext == ".webm")
        return "video/webm";
    if (ext == ".mp3")
        return "audio/mpeg";
    return "application/octet-stream";
}

bool validHost(const std::string &host)
{
    // A name of up to 253 host characters or a bracketed IPv6 literal, with an optional port of up
    // to five digits; any other Host is never copied into URLs.
    static const std::regex pattern(R"(^([A-Za-z0-9.-]{1,253}|\[[0-9A-Fa-f:.]{2,45}\])(:[0-9]{1,5})?$)");
    return std::regex_match(host, pattern);
}

// Slows down password guessing: after kFreeFailures wrong passwords in a row for one
// username, sign-ins of that username are refused for a while (doubling up to 16 minutes)
// without even checking the password. A right password clears the record.
class LoginThrottle {
public:
    static constexpr int kFreeFailures = 10;

    // Seconds to wait, or 0 when a sign-in may be tried now.
    std::int64_t waitSeconds(const std::string &username, std::int64_t now)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_records.find(username);
        if (it == m_records.end() || it->second.lockedUntil <= now)
            return 0;
        // Rounds the remaining milliseconds up: 1500 ms left gives (1500 + 999) / 1000 = 2
        // seconds.
        return (it->second.lockedUntil - now + 999) / 1000;
    }

    void failed(const std::string &username, std::int64_t now)
    {
        std::lock_guard lock(m_mutex);
        // Past 10000 usernames, the records not locked at this moment are dropped first, so the
        // map does not keep growing with every new username.
        if (m_records.size() > 10000)
            forgetUnlocked(now);
        Record &record = m_records[username];
        // The 10th failure locks for 60,000 ms, the 11th for 120,000 ms, and from the 14th on the
        // shift stays at 4, giving 960,000 ms (16 minutes).
        if (++record.failures >= kFreeFailures) {
            const int doublings = std::min(record.failures - kFreeFailures, 4);
            record.lockedUntil = now + (std::int64_t(60'000) << doublings);
        }
    }

    void succeeded(const std::string &username)
    {
        std::lock_guard lock(m_mutex);
        m_records.erase(username);
    }

private:
    struct Record {
        int failures = 0;
        std::int64_t lockedUntil = 0;
    };

    void forgetUnlocked(std::int64_t now)
    {
        // Drops every record whose lock has run out, including ones never locked (lockedUntil 0),
        // so their failure counts start over.
        for (auto it = m_records.begin(); it != m_records.end();)
            it = it->second.lockedUntil <= now ? m_records.erase(it) : std::next(it);
    }

    std::mutex m_mutex;
    std::map<std::string, Record> m_records;
};

class Api {
public:
    Api(Store &store, const ApiConfig &config)
        : m_store(store)
        , m_config(config)
    {
        std::error_code ec;
        // Resolved once so that uploadedFile() can compare canonical paths; on error the path is
        // empty and every file request answers 404.
        m_mediaRoot = std::filesystem::weakly_canonical(std::filesystem::absolute(config.mediaDir), ec);
    }

    std::string publicBase(const Request &req) const
    {
        if (!m_config.publicUrl.empty())
            return m_config.publicUrl;
        const std::string host = req.get_header_value("Host");
        // A Host that fails validHost() is replaced by the bound address rather than copied into
        // the URLs sent to kiosks.
        return "http://" + (validHost(host) ? host : m_config.boundAddress);
    }

    void login(const Request &req, Response &res)
    {
        const auto body = jsonBody(req, res);
        if (!body)
            return;
        FieldReader reader(*body);
        const auto username = reader.text("username", true, 100);
        const auto password = reader.text("password", true, 1024);
        // Input errors are answered before the throttle is consulted, so malformed requests are
        // not counted as failures.
        if (!reader.errors().empty()) {
            // Never echo a password back.
            std::vector<FieldError> errors = reader.errors();
            for (FieldError &e : errors) {
                if (e.param == "password")
                    e.value.clear();
            }
            return invalid(res, errors);
        }
        // Checked before the user lookup and the hash check, so a locked username costs no
        // password check; a nonzero wait goes into both the Retry-After header and the message.
        if (const auto wait = m_throttle.waitSeconds(*username, nowMs())) {
            res.set_header("Retry-After", std::to_string(wait));
            return fail(res, 429,
                        "Too many failed sign-ins; try again in " + std::to_string(wait) + " seconds");
        }
        const auto found = m_store.findLogin(*username);
        // An unknown username is checked against a decoy hash: it takes as long as a wrong password.
        const bool accepted = verifyPassword(*password, found ? found->passwordHash : decoyPasswordHash()) && found;
        if (!accepted) {
            // Failures are counted under the name as typed, for unknown usernames as well.
            m_throttle.failed(*username, nowMs());
            return fail(res, 401, "Incorrect username or password");
        }
        m_throttle.succeeded(*username);
        const IssuedToken token = issueToken();
        m_store.saveToken(found->id, token, nowMs());
        OJson data = OJson::object();
        data["token"] = token.token;
        ok(res, "Signed in", data);
    }

    void logout(const Request &req, Response &res)
    {
        const auto session = authenticate(m_store, req, res);
        if (!session)
            return;
        // Revokes by the id of the token this very request carried.
        m_store.revokeToken(session->tokenId);
        ok(res, "Signed out", OJson::object());
    }

    void profile(const Request &req, Response &res)
    {
        const auto session = authenticate(m_store, req, res);
        if (!session)
            return;
        const auto shop = m_store.shop(session->shopId);
        if (!shop)
            return fail(res, 404, "The shop of this account no longer exists");
        ok(res, "", accountJson(*shop, session->username));
    }

    void masterData(const Request &req, Response &res)
    {
        if (!authenticate(m_store, req, res))
            return;
        const std::string base = publicBase(req);
        OJson data = OJson::object();
        data["version"] = "1.0";
        data["static_url"] = base + "/static/";
        data["short_link"] = base + "/s/";
        ok(res, "", data);
    }

    void checkin(const Request &req, Response &res)
    {
        const auto session = authenticate(m_store, req, res);
        if (!session)
            return;
        const auto offset = shopOffset(req, res);
        // jsonBody() runs only when the offset header was accepted, so it cannot overwrite the 400
        // already written; either failure leaves body empty and the handler returns.
        const auto body = offset ? jsonBody(req, res) : std::nullopt;
        if (!body)
            return;
        FieldReader reader(*body);
        const auto phone = phoneField(reader);
        if (!phone)
            return invalid(res, reader.errors());
        const std::int64_t now = nowMs();
        const auto answer = m_store.checkin(session->shopId, *phone, now, localDay(now, *offset));
        // Without an answer from the store nothing is saved here; the kiosk gets a record holding
        // only the phone, marked first-time.
        if (!answer) {
            Customer stranger;
            stranger.phone = *phone;
            VisitStatus status;
            status.firstTime = true;
            return ok(res, "Welcome! Please tell us your name", customerJson(stranger, status));
        }
        ok(res, answer->status.checked ? "Already checked in today" : "Checked in",
           customerJson(answer->customer, answer->status));
    }

    void addCustomer(const Request &req, Response &res)
    {
        const auto session = authenticate(m_store, req, res);
        if (!session)
            return;
        const auto offset = shopOffset(req, res);
        const auto body = offset ? jsonBody(req, res) : std::nullopt;
        if (!body)
            return;
        FieldReader reader(*body);
        NewCustomer fresh;
        // Every field is read before errors are checked, so one 422 lists all of them; phone and
        // name are dereferenced only once that check has passed.
        const auto phone = phoneField(reader);
        const auto name = nameField(reader, true);
        fresh.email = emailField(reader).value_or("");
        fresh.bdDay = reader.integer("bd_day", 1, 31);
        fresh.bdMonth = reader.integer("bd_month", 1, 12);
        fresh.bdYear = reader.integer("bd_year", 1900, 2100);
        // Absent flags mean false for a new customer, whereas updateCustomer keeps them as
        // nullopt.
        fresh.neverAsk = reader.flag("ask").value_or(false);
        fresh.neverAskEmail = reader.flag("ask_email").value_or(false);
        if (!reader.errors().empty())
            return invalid(res, reader.errors());
        fresh.phone = *phone;
        fresh.fullName = *name;
        const std::int64_t now = nowMs();
        const CustomerAnswer answer = m_store.addCustomer(session->shopId, fresh, now, localDay(now, *offset));
        ok(res, "Customer saved", customerJson(answer.customer, answer.status));
    }

    void updateCustomer(const Request &req, Response &res)
    {
        const auto session = authenticate(m_store, req, res);
        if (!session)
            return;
        const auto body = jsonBody(req, res);
        if (!body)
            return;
        FieldReader reader(*body);
        CustomerChanges changes;
        const auto id = reader.text("_id", true, 64);
        changes.fullName = nameField(reader, false);
        changes.email = emailField(reader);
        changes.bdDay = reader.integer("bd_day", 1, 31);
        changes.bdMonth = reader.integer("bd_month", 1, 12);
        changes.bdYear = reader.integer("bd_year", 1900, 2100);
        changes.neverAsk = reader.flag("ask");
        changes.neverAskEmail = reader.flag("ask_email");
        if (!reader.errors().empty())
            return invalid(res, reader.errors());
        // The id goes to the store together with the session's shop; no answer is reported as 404.
        const auto answer = m_store.updateCustomer(session->shopId, *id, changes);
        if (!answer)
            return fail(res, 404, "Customer not found");
        ok(res, "Customer saved", customerJson(answer->customer, answer->status));
    }

    void uploadedFile(const Request &req, Response &res)
    {
        // Both route groups exclude '/', and safeSegment() narrows them further before any
        // filesystem call.
        const std::string folder = req.matches[1];
        const std::string name = req.matches[2];
        if (m_mediaRoot.empty() || !safeSegment(folder) || !safeSegment(name))
            return fail(res, 404, "File not found");
        std::error_code ec;
        // Resolve links too: whatever the name, the file must lie inside the media folder.
        const auto file = std::filesystem::canonical(m_mediaRoot / folder / name, ec);
        if (ec || !std::filesystem::is_regular_file(file, ec))
            return fail(res, 404, "File not found");
        // Compares path components, not characters: with root /srv/media, a file /srv/media2/x
        // differs at "media" against "media2" and is refused, where a string prefix test would
        // accept it.
        const auto [rootEnd, fileIt] = std::mismatch(m_mediaRoot.begin(), m_mediaRoot.end(), file.begin(), file.end());
        if (rootEnd != m_mediaRoot.end())
            return fail(res, 404, "File not found");
        const auto size = std::filesystem::file_size(file, ec);
        if (ec)
            return fail(res, 404, "File not found");
        // Shared with the content provider, which httplib calls after this handler has returned.
        auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
        if (!*stream)
            return fail(res, 404, "File not found");
        // nosniff keeps browsers to the declared media type; files may be cached for 300 seconds.
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Cache-Control", "public, max-age=300");
        res.set_content_provider(static_cast<size_t>(size), mediaType(file),
                                 [stream](size_t offset, size_t length, httplib::DataSink &sink) {
                                     char buffer[64 * 1024];
                                     // Each call clears state left by an earlier short read and
                                     // seeks to the requested offset, so the calls need not follow
                                     // one another.
                                     stream->clear();
                                     stream->seekg(static_cast<std::streamoff>(offset));
                                     // At most 64 KiB per call; httplib calls again for the rest,
                                     // and a read that yields nothing ends the response with
                                     // false.
                                     const size_t chunk = std::min(length, sizeof buffer);
                                     stream->read(buffer, static_cast<std::streamsize>(chunk));
                                     const auto got = stream->gcount();
                                     if (got <= 0)
                                         return false;
                                     sink.write(buffer, static_cast<size_t>(got));
                                     return true;
                                 });
    }

private:
    Store &m_store;
    ApiConfig m_config;
    LoginThrottle m_throttle;
    std::filesystem::path m_mediaRoot;
};

// Wording for statuses that httplib raises itself; 413 matches kMaxBodyBytes.
std::string statusMessage(int status)
{
    switch (status) {
    case 400:
        return "Bad request";
    case 404:
        return "Not found";
    case 405:
        return "Method not allowed";
    case 413:
        return "The request body is larger than 1 MiB";
    case 411:
        return "Send the request body with a Content-Length";
    case 414:
        return "The request address is too long";
    default:
        return status >= 500 ? "Internal server error" : "Request refused";
    }
}

} // namespace

void installApi(httplib::Server &server, Store &store, const ApiConfig &config)
{
    // One Api serves every route; each handler lambda holds a shared_ptr to it, so it lives as
    // long as the server keeps its handlers.
    auto api = std::make_shared<Api>(store, config);
    auto bind = [api](void (Api::*handler)(const Request &, Response &)) {
        return [api, handler](const Request &req, Response &res) { ((*api).*handler)(req, res); };
    };
    server.Post("/app/login", bind(&Api::login));
    server.Post("/app/logout", bind(&Api::logout));
    server.Get("/app/profile", bind(&Api::profile));
    server.Get("/app/master-data", bind(&Api::masterData));
    server.Post("/app/checkin", bind(&Api::checkin));
    server.Post("/app/add-customer", bind(&Api::addCustomer));
    server.Post("/app/update-customer", bind(&Api::updateCustomer));
    server.Get(R"(/static/upload/([^/]+)/([^/]+))", bind(&Api::uploadedFile));

    server.set_payload_max_length(kMaxBodyBytes);
    // The body limit holds for bodies of announced length; a chunked body could pass it in
    // pieces, so bodies must come with a Content-Length (the kiosk always sends one).
    server.set_pre_routing_handler([](const Request &req, Response &res) {
        // Any Transfer-Encoding header is refused before routing, whatever its value.
        if (!req.has_header("Transfer-Encoding"))
            return httplib::Server::HandlerResponse::Unhandled;
        fail(res, 411, "Send the request body with a Content-Length");
        // Closing the connection keeps the rest of the unread body from being taken as a next
        // request.
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    // Refusals that no handler wrote (no route, body too large, unreadable request) get the envelope too.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const Request &, Response &res) {
        // A handler's own answer (a body, or a content provider's length) is left as it is; only
        // bare statuses get the envelope.
        if (!res.body.empty() || res.content_length_ > 0)
            return httplib::Server::HandlerResponse::Unhandled;
        fail(res, res.status, statusMessage(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const Request &req, Response &res, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
        // The exception text goes only to the log, and the client sees the generic 500 message.
        logLine("shop-server: error in " + req.method + " " + req.path + ": " + what);
        fail(res, 500, statusMessage(500));
    });
    // One line per request: method, path and status; never headers or bodies (tokens, passwords, phones).
    server.set_logger([](const Request &req, const Response &res) {
        // Cut to 200 characters, with control characters turned into '?', so a path cannot add
        // lines of its own to the log.
        std::string path = req.path.substr(0, 200);
        for (char &c : path) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        }
        logLine(req.method + " " + path + " " + std::to_string(res.status));
    });
}

} // namespace shop
