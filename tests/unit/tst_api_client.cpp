// The server client against a scripted HTTP server on 127.0.0.1: failure mapping, the logout
// guard, the headers that arrive, time-outs and hostile answers.

#include "domain/api/api_client.h"
#include "domain/api/api_converters.h"
#include "api_failure.h"
#include "domain/api/auth_interceptors.h"
#include "coro_outcome.h"
#include "scripted_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace std::chrono_literals;

// Registers ScriptedReply with the meta-type system so that QTest::addColumn<ScriptedReply> and
// QFETCH can carry whole scripted answers through the data tables.
Q_DECLARE_METATYPE(ScriptedReply)

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Records whether the variable existed before overwriting it, because qgetenv gives an empty
    // value both for an unset variable and for one set to empty, and the destructor must tell them
    // apart.
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // Puts back the earlier value, or removes the variable if it had none; restoring an empty
        // value instead would leave it set, which code that checks for presence would read
        // differently.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is stored, so the name must outlive the object; every use here passes a
    // string literal.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Returns depth opening characters followed by as many closing ones; depth 3 with '[' and ']'
// gives "[[[]]]", valid JSON that is as deep as depth makes it.
static QByteArray nested(int depth, char open, char close)
{
    return QByteArray(depth, open) + QByteArray(depth, close);
}

class ApiClientTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test function gets a freshly started server, so replies scripted and requests recorded
    // by one test never carry into the next; cleanup destroys it.
    void init()
    {
        m_server = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_server->start());
    }
    void cleanup()
    {
        m_server.reset();
    }

    void failureMapping_data();
    void failureMapping();
    void connectionRefusedIsNoInternet();
    void logoutGuard_data();
    void logoutGuard();
    void headersReceived();
    void tokenAffectsOnlyRequestsStartedAfterwards();
    void timeouts_data();
    void timeouts();
    void slowButMovingAnswerIsNotCut();
    void stalledUploadIsSendTimeout();
    void timeoutsFromEnvironment_data();
    void timeoutsFromEnvironment();
    void hostileSuccessAnswers_data();
    void hostileSuccessAnswers();
    void modelMapperThroughTheServer();
    void destroyingTheClientEndsPendingRequests();
    void secretsStayOutOfTheLog();

private:
    std::unique_ptr<ScriptedHttpServer> m_server;
};

// Each row pairs a scripted answer with the failure kind and message text the client must derive.
// A status picks the kind, a usable "message" field supplies the text, and a body that cannot be
// read falls back to that status's own default wording.
void ApiClientTest::failureMapping_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    const auto json = &ScriptedReply::json;
    // A JSON object that decodes but has no message gives an empty text; only a body that does not
    // decode, such as the empty body two rows below, falls back to the status's default text.
    QTest::newRow("400 without message gives an empty text")
        << json(400, R"({"success": false})") << "BadRequestException" << "";
    QTest::newRow("400 with a message")
        << json(400, R"({"success": false, "message": "Phone is required"})")
        << "BadRequestException" << "Phone is required";
    QTest::newRow("400 with a number as message")
        << json(400, R"({"success": false, "message": 5})") << "BadRequestException"
        << "An error message has occurred!";
    // Here the envelope itself fails to decode because "success" must be a boolean, which gives a
    // different fallback text from the one for an unusable body.
    QTest::newRow("400 with a text as success")
        << json(400, R"({"success": "no", "message": "x"})") << "BadRequestException"
        << "Unable to map base response!";
    QTest::newRow("400 with a field error that is not text")
        << json(400, R"({"message": [{"param": "email", "msg": 7}]})") << "BadRequestException"
        << "Unable to map base response!";
    QTest::newRow("400 without body") << json(400, "") << "BadRequestException"
                                      << "Invalid request";
    QTest::newRow("400 with a JSON list body")
        << json(400, R"([{"message": "x"}])") << "BadRequestException" << "Invalid request";
    QTest::newRow("401 without body") << json(401, "") << "UnauthorizedException"
                                      << "Access denied!";
    QTest::newRow("401 with a message")
        << json(401, R"({"success": false, "message": "Token expired"})")
        << "UnauthorizedException" << "Token expired";
    ScriptedReply challenge = json(401, R"({"success": false, "message": "Login again"})");
    challenge.headers = {{"WWW-Authenticate", "Bearer realm=\"kiosk\""}};
    QTest::newRow("401 with an authentication challenge")
        << challenge << "UnauthorizedException" << "Login again";
    QTest::newRow("404 with an HTML page")
        << json(404, "<html><body>Not here</body></html>") << "NotFoundException"
        << "The requested information could not be found.";
    QTest::newRow("422 with one field error")
        << json(422, R"({"success": false, "message": [{"param": "email", "msg": "is invalid", "value": "a@"}]})")
        << "FieldValidatorException" << "email: is invalid";
    // Field errors are grouped by param in order of first appearance: email's two messages are
    // joined with ", " and each param gets its own line, giving "email: is required, is
    // invalid\nphone: too short".
    QTest::newRow("422 with field errors of two params")
        << json(422, R"({"message": [{"param": "email", "msg": "is required"}, {"param": "phone", "msg": "too short"}, {"param": "email", "msg": "is invalid"}]})")
        << "FieldValidatorException" << "email: is required, is invalid\nphone: too short";
    QTest::newRow("422 without body") << json(422, "") << "FieldValidatorException"
                                      << "Validate request exception!";
    QTest::newRow("500 with an HTML page")
        << json(500, "<!DOCTYPE html><html><h1>Oops</h1></html>")
        << "InternalServerErrorException" << "Unknown error occurred, please try again later.";
    QTest::newRow("500 with a message")
        << json(500, R"({"success": false, "message": "Database down"})")
        << "InternalServerErrorException" << "Database down";
    // Statuses with no mapping of their own become HttpClientException with a text built from the
    // status alone; the server's "Forbidden" message is not used.
    QTest::newRow("403 is the client's own failure")
        << json(403, R"({"success": false, "message": "Forbidden"})") << "HttpClientException"
        << "The server answered with status 403.";
    QTest::newRow("503 is the client's own failure")
        << json(503, "") << "HttpClientException" << "The server answered with status 503.";

    // The error body exceeds the client's limit by 1 MiB, so it is not used and the 400 falls back
    // to its text for an unreadable body.
    const qsizetype tooLong = HttpExchange::maxBodyBytes + 1024 * 1024;
    ScriptedReply hugeError = json(400, "{\"message\": \"" + QByteArray(tooLong, 'x') + "\"}");
    QTest::newRow("400 with a body over the size limit")
        << hugeError << "BadRequestException" << "Invalid request";
    // One hundred thousand levels of nesting must be survived; the 401 then reads as if it had no
    // usable body.
    QTest::newRow("401 with a body nested 100000 deep")
        << json(401, nested(100000, '[', ']')) << "UnauthorizedException" << "Access denied!";

    // Close makes the server hang up without answering; like an answer that is not HTTP, this is
    // reported as a missing connection rather than as a server failure.
    ScriptedReply closed;
    closed.mode = ScriptedReply::Mode::Close;
    QTest::newRow("connection closed without an answer")
        << closed << "NoInternetConnectionException"
        << "No internet connection detected, please try again.";
    ScriptedReply garbage;
    garbage.mode = ScriptedReply::Mode::Raw;
    garbage.body = QByteArray("\x16\x03\x01 this is not HTTP at all\r\n\r\n", 33);
    QTest::newRow("an answer that is not HTTP")
        << garbage << "NoInternetConnectionException"
        << "No internet connection detected, please try again.";
}

// The client asks for "/profile" and the server sees "/app/profile", yet the request kept in the
// failure holds the relative path.
void ApiClientTest::failureMapping()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, kind);
    QFETCH(QString, text);

    m_server->setReply("/app/profile", reply);
    ApiClient client(m_server->url());
    const auto outcome = awaitOutcome(client.get("/profile"));

    QCOMPARE(failureKind(outcome.error), kind);
    QCOMPARE(failureMessage(outcome.error), text);
    const auto failure = httpFailure(outcome.error);
    QVERIFY(failure);
    QCOMPARE(failure->request().path, QStringLiteral("/profile"));
}

// Listening on port 0 lets the system pick a free port; closing the listener right away leaves a
// port on which the connection is refused.
void ApiClientTest::connectionRefusedIsNoInternet()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();

    ApiClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    const auto outcome = awaitOutcome(client.post("/checkin", Json{{"phone", "5551234567"}}));

    QCOMPARE(failureKind(outcome.error), QStringLiteral("NoInternetConnectionException"));
    QCOMPARE(failureMessage(outcome.error),
             QStringLiteral("No internet connection detected, please try again."));
}

// Only a 401 outside /login and /logout may start the log-out callback; a 400 on a guarded path
// must not.
void ApiClientTest::logoutGuard_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("logsOut");

    QTest::newRow("401 on /login") << "/login" << 401 << "UnauthorizedException" << false;
    QTest::newRow("401 on /logout") << "/logout" << 401 << "UnauthorizedException" << false;
    QTest::newRow("401 on /profile") << "/profile" << 401 << "UnauthorizedException" << true;
    QTest::newRow("401 on /checkin") << "/checkin" << 401 << "UnauthorizedException" << true;
    QTest::newRow("400 on /profile") << "/profile" << 400 << "BadRequestException" << false;
}

void ApiClientTest::logoutGuard()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, kind);
    QFETCH(bool, logsOut);

    m_server->setDefaultReply(ScriptedReply::json(status, R"({"success": false, "message": "No"})"));

    // The log-out waits for the gate, so the test sees whether the caller had to wait for it.
    int started = 0;
    int finished = 0;
    QTimer gate;
    gate.setSingleShot(true);
    ApiClient client(m_server->url());
    // The callback counts its start and then suspends until the gate fires, so the request's
    // outcome can be checked while a started log-out is still pending.
    client.addInterceptor(std::make_shared<AuthInterceptors>([&]() -> QCoro::Task<void> {
        ++started;
        co_await qCoro(&gate, &QTimer::timeout);
        ++finished;
    }));

    const auto outcome = awaitOutcome(client.post(path));

    QCOMPARE(failureKind(outcome.error), kind);
    QCOMPARE(failureMessage(outcome.error), QStringLiteral("No"));
    // started shows whether the log-out was launched, and finished still being 0 shows the caller
    // got its outcome without waiting for the log-out to end.
    QCOMPARE(started, logsOut ? 1 : 0);
    QCOMPARE(finished, 0);

    // Firing the gate lets a suspended log-out resume; QTRY_COMPARE spins the event loop until it
    // finishes, or confirms that none was started.
    gate.start(0);
    QTRY_COMPARE(finished, logsOut ? 1 : 0);
}

void ApiClientTest::headersReceived()
{
    // Kathmandu is UTC+5:45, an offset that is not a whole hour: 5 × 60 + 45 = 345 minutes, the
    // value expected in the time-zone header; tzset makes the C library read TZ again.
    ScopedEnv zone("TZ", "Asia/Kathmandu");
    tzset();

    ApiClient client(m_server->url());
    // The base address is the server URL with "/app" appended, which is why every recorded path
    // below starts with /app.
    QCOMPARE(client.baseAddress(), m_server->url().toString() + QStringLiteral("/app"));

    client.addAccessToken(QStringLiteral("tok-123"));
    const Json body = {{"username", "salon"}, {"password", "p@ss word"}};
    auto first = awaitOutcome(client.post("/login", body));
    QVERIFY(!first.error);

    // After the token is removed, the next request must carry no Authorization header at all
    // rather than an empty one.
    client.removeAccessToken();
    auto second = awaitOutcome(client.get("/master-data"));
    QVERIFY(!second.error);

    const auto requests = m_server->requests();
    QCOMPARE(requests.size(), 2);

    const RecordedRequest &post = requests.at(0);
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.path, QByteArray("/app/login"));
    QCOMPARE(post.header("Authorization"), QByteArray("Bearer tok-123"));
    QCOMPARE(post.header("time-zone"), QByteArray("345"));
    QVERIFY(post.header("Content-Type").startsWith("application/json"));
    QCOMPARE(Json::parse(post.body.toStdString()), body);

    const RecordedRequest &get = requests.at(1);
    QCOMPARE(get.method, QByteArray("GET"));
    QCOMPARE(get.path, QByteArray("/app/master-data"));
    QVERIFY(!get.hasHeader("Authorization"));
    QCOMPARE(get.header("time-zone"), QByteArray("345"));
    QVERIFY(get.body.isEmpty());
}

// The 200 ms delay keeps the first request pending while the token is added and removed; exactly
// one request must carry "Bearer fresh", counted rather than matched by position because the
// server may record the two in either order.
void ApiClientTest::tokenAffectsOnlyRequestsStartedAfterwards()
{
    ScriptedReply slow = ScriptedReply::json(200, R"({"success": true})");
    slow.delay = 200ms;
    m_server->setDefaultReply(slow);

    ApiClient client(m_server->url());
    auto before = client.get("/profile");
    client.addAccessToken(QStringLiteral("fresh"));
    auto after = client.get("/profile");
    client.removeAccessToken();

    QVERIFY(!awaitOutcome(std::move(before)).error);
    QVERIFY(!awaitOutcome(std::move(after)).error);

    const auto requests = m_server->requests();
    QCOMPARE(requests.size(), 2);
    int withToken = 0;
    for (const auto &request : requests) {
        if (request.hasHeader("Authorization")) {
            ++withToken;
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer fresh"));
        }
    }
    QCOMPARE(withToken, 1);
}

void ApiClientTest::timeouts_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("phase");

    ScriptedReply late = ScriptedReply::json(200, R"({"success": true, "data": {}})");
    // 1500 ms is five times the 300 ms limit the test sets, so the answer arrives well after the
    // receive time-out.
    late.delay = 1500ms;
    ScriptedReply stalled = ScriptedReply::json(400, R"({"success": false, "message": "never complete"})");
    stalled.stallAfter = 12;

    // The phase travels as an int because the column is typed int; the test compares it with the
    // failure's kind cast the same way.
    const int receive = int(HttpFailureKind::ReceiveTimeout);
    QTest::newRow("server never answers") << ScriptedReply::silent() << "http" << receive;
    QTest::newRow("answer arrives after the time-out") << late << "http" << receive;
    QTest::newRow("error body stops half-way") << stalled << "http" << receive;
    // A plain TCP peer that never answers the TLS handshake: the connection never stands.
    QTest::newRow("secure connection never established")
        << ScriptedReply::silent() << "https" << int(HttpFailureKind::ConnectTimeout);
}

void ApiClientTest::timeouts()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, scheme);
    QFETCH(int, phase);

    // A 300 ms limit keeps every row fast; the environment rows further down show that values
    // below the default are taken.
    ScopedEnv timeout("KESTORY_HTTP_TIMEOUT_MS", "300");
    m_server->setDefaultReply(reply);
    QUrl base = m_server->url();
    // Only the scheme changes, so an https client talks to the plain scripted server, whose
    // silence leaves the secure connection unfinished.
    base.setScheme(scheme);
    ApiClient client(base);

    const auto outcome = awaitOutcome(client.get("/profile"));

    QCOMPARE(failureKind(outcome.error), QStringLiteral("TimeoutException"));
    QCOMPARE(failureMessage(outcome.error),
             QStringLiteral("The connection has timed out, please try again."));
    QCOMPARE(int(httpFailure(outcome.error)->kind()), phase);
}

void ApiClientTest::slowButMovingAnswerIsNotCut()
{
    ScopedEnv timeout("KESTORY_HTTP_TIMEOUT_MS", "300");
    // 2.4 s in all, never more than 120 ms without a piece.
    const QByteArray body = R"({"success": true, "data": {"text": ")" + QByteArray(200, 'a') + R"("}})";
    ScriptedReply trickle = ScriptedReply::json(200, body);
    trickle.delay = 150ms;
    trickle.chunkSize = body.size() / 20 + 1;
    trickle.chunkInterval = 120ms;
    m_server->setDefaultReply(trickle);

    ApiClient client(m_server->url());
    const auto outcome = awaitOutcome(client.get("/profile"));

    // The failure message in QVERIFY2 shows why an unexpected error happened.
    QVERIFY2(!outcome.error, qPrintable(failureMessage(outcome.error)));
    QCOMPARE(outcome.value->statusCode, 200);
    QCOMPARE(outcome.value->data, Json::parse(body.toStdString()));
}

void ApiClientTest::stalledUploadIsSendTimeout()
{
    ScopedEnv timeout("KESTORY_HTTP_TIMEOUT_MS", "300");
    // A peer that never takes the connection off the backlog: once the kernel buffers are
    // full, the body stops moving.
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
    peer.pauseAccepting();
    ApiClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(peer.serverPort())));

    // 32 MiB is far more than the kernel buffers of an unread connection can take, so writing
    // stops and the send phase is the one that runs out.
    const Json body = {{"blob", std::string(32 * 1024 * 1024, 'z')}};
    const auto outcome = awaitOutcome(client.post("/add-customer", body));

    QCOMPARE(failureKind(outcome.error), QStringLiteral("TimeoutException"));
    // The expected kind is SendTimeout, not ConnectTimeout, so the connection must count as made
    // while no one reads from it.
    QCOMPARE(int(httpFailure(outcome.error)->kind()), int(HttpFailureKind::SendTimeout));
}

void ApiClientTest::timeoutsFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("milliseconds");

    // The variable can only lower the 60000 ms default: values above it, zero, negatives and
    // non-numbers all leave 60000, and one value sets all three phases.
    QTest::newRow("unset") << QByteArray() << 60000;
    QTest::newRow("lower") << QByteArray("250") << 250;
    QTest::newRow("higher is ignored") << QByteArray("90000") << 60000;
    QTest::newRow("zero is ignored") << QByteArray("0") << 60000;
    QTest::newRow("negative is ignored") << QByteArray("-5") << 60000;
    QTest::newRow("not a number is ignored") << QByteArray("fast") << 60000;
}

void ApiClientTest::timeoutsFromEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(int, milliseconds);

    // A null QByteArray marks the "unset" row; there the variable is removed outright so a value
    // set outside the test cannot affect it.
    std::optional<ScopedEnv> env;
    if (!value.isNull())
        env.emplace("KESTORY_HTTP_TIMEOUT_MS", value);
    else
        qunsetenv("KESTORY_HTTP_TIMEOUT_MS");

    // A temporary client is enough, since only its time-outs are read.
    const HttpTimeouts timeouts = ApiClient(m_server->url()).timeouts();
    QCOMPARE(timeouts.connect.count(), milliseconds);
    QCOMPARE(timeouts.send.count(), milliseconds);
    QCOMPARE(timeouts.receive.count(), milliseconds);
}

void ApiClientTest::hostileSuccessAnswers_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("kind");

    // Exceeds the body limit by 1 MiB; the two rows send it with and without a Content-Length
    // header, and both must fail the same way.
    const QByteArray huge = R"({"success": true, "data": ")"
        + QByteArray(HttpExchange::maxBodyBytes + 1024 * 1024, 'x') + "\"}";
    QTest::newRow("body over the limit, length announced")
        << ScriptedReply::json(200, huge) << "ResponseMapperException";
    ScriptedReply unannounced = ScriptedReply::json(200, huge);
    // Without Content-Length the size is known only as the body arrives, so this row checks the
    // limit on a body whose length is never announced.
    unannounced.sendContentLength = false;
    QTest::newRow("body over the limit, no length")
        << unannounced << "ResponseMapperException";
    QTest::newRow("lists nested 100000 deep")
        << ScriptedReply::json(200, nested(100000, '[', ']')) << "ResponseMapperException";
    QByteArray deepObject = R"({"success": true, "data": )";
    for (int i = 0; i < 5000; ++i)
        deepObject += R"({"a": )";
    // Closes the 5000 inner objects plus the envelope itself: 5000 + 1 = 5001 braces.
    deepObject += "1" + QByteArray(5001, '}');
    QTest::newRow("envelope nested 5000 deep")
        << ScriptedReply::json(200, deepObject) << "ResponseMapperException";
    QTest::newRow("plain text") << ScriptedReply::json(200, "OK") << "ResponseMapperException";
    QTest::newRow("empty body") << ScriptedReply::json(200, "") << "ResponseMapperException";
    QTest::newRow("JSON list") << ScriptedReply::json(200, "[]") << "ResponseMapperException";
    QTest::newRow("invalid UTF-8 text")
        << ScriptedReply::json(200, QByteArray("\xff\xfe{\"success\"", 12))
        << "ResponseMapperException";

    // 1024 bytes under the limit, so this answer must be read in full and decode.
    const QByteArray large = R"({"success": true, "data": ")"
        + QByteArray(HttpExchange::maxBodyBytes - 1024, 'y') + "\"}";
    QTest::newRow("large body under the limit") << ScriptedReply::json(200, large) << "";
}

void ApiClientTest::hostileSuccessAnswers()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, kind);

    m_server->setDefaultReply(reply);
    ApiClient client(m_server->url());
    // baseApiConverter decodes the envelope, so every unusable body must surface as
    // ResponseMapperException with one fixed text; an empty kind marks the row that must succeed.
    const auto outcome = awaitOutcome(baseApiConverter(client.get("/master-data")));

    QCOMPARE(failureKind(outcome.error), kind);
    if (kind.isEmpty()) {
        QVERIFY(outcome.value->success());
        // The decoded string's length must equal the number of 'y' bytes sent, which shows nothing
        // was cut.
        QCOMPARE(qsizetype(outcome.value->data().get_ref<const std::string &>().size()),
                 HttpExchange::maxBodyBytes - 1024);
    } else {
        QCOMPARE(failureMessage(outcome.error), QStringLiteral("Unable to map response!"));
    }
}

// Decodes a record the way modelMapper expects, throwing JsonDecodeError when the name is missing
// or not text.
struct Salon
{
    QString name;
    static Salon fromJson(const Json &json)
    {
        const auto it = json.find("name");
        if (it == json.end() || !it->is_string())
            throw JsonDecodeError("Salon: name is not a text");
        return Salon{QString::fromStdString(it->get<std::string>())};
    }
};

void ApiClientTest::modelMapperThroughTheServer()
{
    m_server->setReply("/app/profile",
                       ScriptedReply::json(200, R"({"success": true, "data": {"name": "Nails & Co"}})"));
    ApiClient client(m_server->url());

    // modelMapper hands the envelope's data object to Salon::fromJson and returns the record it
    // builds.
    const auto outcome = awaitOutcome(modelMapper(client.get("/profile"), &Salon::fromJson));

    QVERIFY2(!outcome.error, qPrintable(failureMessage(outcome.error)));
    QCOMPARE(outcome.value->name, QStringLiteral("Nails & Co"));
}

void ApiClientTest::destroyingTheClientEndsPendingRequests()
{
    // A silent reply keeps the request open; waitForRequests makes sure it reached the server
    // before the client is destroyed, so the test covers a request that is still in flight.
    m_server->setDefaultReply(ScriptedReply::silent());
    auto client = std::make_unique<ApiClient>(m_server->url());
    auto pending = client->get("/profile");
    QVERIFY(m_server->waitForRequests(1));

    client.reset();
    const auto outcome = awaitOutcome(std::move(pending));

    // Ending a request by destroying its client is reported as HttpClientException of kind Cancel,
    // not as a time-out or a missing connection.
    QCOMPARE(failureKind(outcome.error), QStringLiteral("HttpClientException"));
    QCOMPARE(int(httpFailure(outcome.error)->kind()), int(HttpFailureKind::Cancel));
}

// Where captured messages go; null means they are dropped. It is a static because a Qt message
// handler is a plain function with no room for state.
static QStringList *s_log = nullptr;

static void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Prefixes each message with its category so a failing line shows which category wrote it.
    if (s_log)
        s_log->append(QString::fromUtf8(context.category) + QLatin1Char(' ') + message);
}

void ApiClientTest::secretsStayOutOfTheLog()
{
    QStringList log;
    s_log = &log;
    // The filter rule turns on every matching category so that debug output that could hold the
    // token or password is actually produced and captured.
    QLoggingCategory::setFilterRules(QStringLiteral("kestory.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    ApiClient client(m_server->url());
    // With the interceptor added, the refused request also goes through 401 handling, whose
    // logging is checked as well.
    client.addInterceptor(std::make_shared<AuthInterceptors>([]() -> QCoro::Task<void> { co_return; }));
    client.addAccessToken(QStringLiteral("tok-SECRET-1"));
    const Json credentials = {{"username", "salon"}, {"password", "pw-SECRET-2"}};
    // Queued replies are handed out in order: the first request, to /login, gets the 200 and the
    // second, to /checkin, the 401.
    m_server->enqueue(ScriptedReply::json(200, R"({"success": true, "data": {}})"));
    m_server->enqueue(ScriptedReply::json(401, R"({"success": false})"));
    const auto accepted = awaitOutcome(client.post("/login", credentials));
    const auto refused = awaitOutcome(client.post("/checkin", credentials));

    // The handler and filter rules are restored before any check can return early, so a failing
    // check cannot leave capture active for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    s_log = nullptr;

    QVERIFY(!accepted.error);
    QCOMPARE(failureKind(refused.error), QStringLiteral("UnauthorizedException"));
    // A non-empty log shows messages were really captured; without it the SECRET check below would
    // pass with nothing to look at.
    QVERIFY(!log.isEmpty());
    for (const QString &line : log)
        QVERIFY2(!line.contains(QLatin1String("SECRET")), qPrintable(line));
}

QTEST_GUILESS_MAIN(ApiClientTest)
#include "tst_api_client.moc"
