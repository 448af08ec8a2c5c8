// The kiosk protocol of shop-server: logins and tokens, the account profile, master data,
// check-in and the customer endpoints, with their refusals.
#include "shop_server_fixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Runs one shop-server over a temporary directory seeded with two shops and checks its kiosk HTTP
// protocol through the fixture's send, post, get and login helpers, reading each reply's status,
// headers, envelope, data, message and field errors. initTestCase starts the server and logs in
// once per shop, and every later slot reuses that server and those two tokens. QTest runs the
// slots in declaration order and the server is never reset, so later tests see what earlier ones
// stored. For example, Ada's first real check-in happens in checkinAwardsPointsOncePerDay, and
// updateCustomerRefusals relies on her already being checked in that day. In this seed, alpha sets
// nearly every profile setting while beta sets almost none, and beta's second login, guessed, is
// the one the lockout test hammers, so the beta token stays usable.
const char *kSeed = R"JSON({
  "shops": [
    {
      "_id": "shop-alpha",
      "email": "front@alpha.example",
      "shop_name": "Alpha Nails",
      "shop_address": "1 Main St",
      "shop_phone": "5550001000",
      "points_per_visit": 10,
      "logins": [{ "username": "alpha", "password": "alpha-pass-1" }],
      "policy": [{ "insert": "Be kind\n" }],
      "shop_logo": "logo-id",
      "intro_screen": { "status": 0, "label_color": "#E0346D", "hide_shop_info": 1, "type_color": [["#ff0000", ["00ff00", "0000ff"]]] },
      "app_bg_color": "80112233",
      "app_sliders": [{ "background": { "_id": "b1", "path": "b.png" }, "title": [{ "insert": "Sale\n" }] }],
      "app_setting": { "audio": 2, "active_birthday_popup": 0, "hide_points": 1 },
      "reward_active": 1,
      "reward_config": [{ "points": 100, "discount": 10, "type": 0 }],
      "customers": [
        { "phone": "5550000001", "full_name": "Ada Alpha", "points": 20 },
        { "phone": "5550000002", "full_name": "Bea Alpha", "email": "bea@mail.example", "bd_day": 2, "bd_month": 3, "ask": 0, "ask_email": 0 }
      ]
    },
    {
      "_id": "shop-beta",
      "shop_name": "Beta Beauty",
      "points_per_visit": 5,
      "logins": [{ "username": "beta", "password": "beta-pass-1" }, { "username": "guessed", "password": "guessed-pass-1" }]
    }
  ]
})JSON";

} // namespace

class DevserverProtocol : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void login_data();
    void login();
    void protectedRoutesNeedAValidToken_data();
    void protectedRoutesNeedAValidToken();
    void logoutRevokesOnlyThatToken();
    void repeatedWrongPasswordsLockThatUsername();
    void unknownRoutesAndBadBodies_data();
    void unknownRoutesAndBadBodies();

    void profileOfAFullySetShop();
    void profileFillsEverySettingOfASparseShop();
    void masterDataPointsAtThisServer();

    void checkinRefusesBadPhones_data();
    void checkinRefusesBadPhones();
    void checkinOfAnUnknownPhoneStoresNothing();
    void checkinAwardsPointsOncePerDay();
    void addCustomerCreatesAndChecksIn();
    void addCustomerOfAKnownPhoneAnswersThatCustomer();
    void addCustomerRefusesBadFields_data();
    void addCustomerRefusesBadFields();
    void updateCustomerChangesOnlyItsFields();
    void updateCustomerRefusals_data();
    void updateCustomerRefusals();
    void customersAreScopedToTheTokensShop();

private:
    QJsonObject customerByCheckin(const QString &token, const QString &phone);

    // Holds the seed file and whatever the server writes there, and is removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Owned here: created in initTestCase and deleted in cleanupTestCase after it has been
    // stopped.
    ShopServer *m_server = nullptr;
    // Bearer tokens of shop alpha and shop beta, obtained once in initTestCase and used by almost
    // every slot.
    QString m_alpha;
    QString m_beta;
};

// Every other slot depends on these two tokens, so an empty login result fails the whole run here
// instead of producing unclear 401s later.
void DevserverProtocol::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_server = new ShopServer(m_dir.path());
    // The seed is written into the temporary directory first. If start fails, the server's own
    // error text becomes the failure message.
    QVERIFY2(m_server->start(writeFile(m_dir.path(), "seed.json", kSeed)), qPrintable(m_server->error()));
    m_alpha = m_server->login("alpha", "alpha-pass-1");
    m_beta = m_server->login("beta", "beta-pass-1");
    QVERIFY(!m_alpha.isEmpty());
    QVERIFY(!m_beta.isEmpty());
}

void DevserverProtocol::cleanupTestCase()
{
    // The value stop() returns must be 0 here. A refused seed in the seed tests gives 1 instead.
    QCOMPARE(m_server->stop(), 0);
    delete m_server;
}

// Check-in doubles as the only way these tests read a stored customer. An unknown phone gives a
// blank record with an empty _id. The first call for a known customer on a given day also awards
// points, so this read changes state.
QJsonObject DevserverProtocol::customerByCheckin(const QString &token, const QString &phone)
{
    return m_server->post("/app/checkin", {{"phone", phone}}, token).data();
}

// Each row gives a raw request body, the status it must produce, and, for 422, the parameters the
// field errors must name, in that order.
void DevserverProtocol::login_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("errorParams");

    QTest::newRow("right password") << QByteArray(R"({"username":"alpha","password":"alpha-pass-1"})") << 200
                                    << QStringList();
    QTest::newRow("wrong password") << QByteArray(R"({"username":"alpha","password":"alpha-pass-2"})") << 401
                                    << QStringList();
    QTest::newRow("another shop's password") << QByteArray(R"({"username":"alpha","password":"beta-pass-1"})")
                                             << 401 << QStringList();
    QTest::newRow("unknown user") << QByteArray(R"({"username":"gamma","password":"alpha-pass-1"})") << 401
                                  << QStringList();
    QTest::newRow("missing password") << QByteArray(R"({"username":"alpha"})") << 422 << QStringList{"password"};
    // An empty body is not malformed JSON: it is refused as 422 naming both fields, unlike the 400
    // rows below.
    QTest::newRow("empty body") << QByteArray() << 422 << QStringList{"username", "password"};
    QTest::newRow("number as username") << QByteArray(R"({"username":42,"password":"alpha-pass-1"})") << 422
                                        << QStringList{"username"};
    QTest::newRow("malformed JSON") << QByteArray(R"({"username":"alpha",)") << 400 << QStringList();
    QTest::newRow("list body") << QByteArray(R"(["alpha","alpha-pass-1"])") << 400 << QStringList();
}

// The reply's JSON content type and envelope are checked on every row. What else is checked
// depends on which of the three outcomes the status shows.
void DevserverProtocol::login()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QStringList, errorParams);

    // A raw send without headers, so no token is involved and login must work unauthenticated.
    const HttpReply reply = m_server->send({"POST", "/app/login", body, {}});
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.headers.value("content-type").startsWith("application/json"), reply.headers.value("content-type"));
    const QJsonObject envelope = reply.envelope();
    // toBool(true) makes a missing success member count as true, so every refusal must carry
    // success: false explicitly.
    QCOMPARE(envelope.value("success").toBool(true), status == 200);
    QVERIFY(envelope.contains("data"));
    if (status == 200) {
        const QString token = reply.data().value("token").toString();
        // The token must be exactly 64 lower-case hex digits, and it must actually open a
        // protected route.
        QVERIFY2(QRegularExpression("^[0-9a-f]{64}$").match(token).hasMatch(), qPrintable(token));
        QCOMPARE(m_server->get("/app/profile", token).status, 200);
    } else if (status == 422) {
        QCOMPARE(reply.errorParams(), errorParams);
        // Each field error must echo the value as a string even when the input was a number (42)
        // or missing, and must carry a non-empty message.
        for (const QJsonValue &error : reply.fieldErrors()) {
            QVERIFY(error.toObject().value("value").isString());
            QVERIFY(!error.toObject().value("msg").toString().isEmpty());
        }
    } else {
        QVERIFY(envelope.value("message").isString());
        QVERIFY(!reply.message().isEmpty());
        // The raw body of a refusal must not contain any password text.
        QVERIFY(!reply.body.contains("alpha-pass"));
    }
}

// Builds four rows for each of the six protected routes: no header, a malformed token, a forged
// token, and a different auth scheme.
void DevserverProtocol::protectedRoutesNeedAValidToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("authorization");

    const QList<QPair<QByteArray, QByteArray>> routes{{"GET", "/app/profile"},          {"GET", "/app/master-data"},
                                                      {"POST", "/app/checkin"},         {"POST", "/app/add-customer"},
                                                      {"POST", "/app/update-customer"}, {"POST", "/app/logout"}};
    // The forged token has the right form, 64 hex digits, but was never issued, so only a lookup
    // can reject it.
    const QByteArray forged = "Bearer " + QByteArray(64, 'a');
    for (const auto &[method, target] : routes) {
        QTest::addRow("%s no header", target.constData()) << method << target << QByteArray();
        QTest::addRow("%s not a token", target.constData()) << method << target << QByteArray("Bearer not-a-token");
        QTest::addRow("%s forged token", target.constData()) << method << target << forged;
        QTest::addRow("%s other scheme", target.constData()) << method << target << QByteArray("Basic YWxwaGE6eA==");
    }
}

void DevserverProtocol::protectedRoutesNeedAValidToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, authorization);

    // POST routes get a body holding a valid phone. For add-customer and update-customer this body
    // lacks required fields, which would otherwise be a 422, so the expected 401 also shows the
    // token is checked before the body.
    RawRequest request{method, target, method == "POST" ? QByteArray(R"({"phone":"5550000001"})") : QByteArray(), {}};
    if (!authorization.isEmpty())
        request.headers << qMakePair(QByteArray("Authorization"), authorization);
    const HttpReply reply = m_server->send(request);
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.envelope().value("success").toBool(true), false);
    QVERIFY(!reply.message().isEmpty());
}

void DevserverProtocol::logoutRevokesOnlyThatToken()
{
    // Two logins of the same user must produce two distinct tokens that live independently.
    const QString first = m_server->login("alpha", "alpha-pass-1");
    const QString second = m_server->login("alpha", "alpha-pass-1");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first != second);

    // A token that differs from `first` in its last digit only is not `first`.
    QString nearMiss = first;
    // Flips only the last hex digit between '0' and '1' (for example "...a" becomes "...0"), so
    // only a whole-string comparison rejects it.
    nearMiss[63] = nearMiss[63] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(m_server->get("/app/profile", nearMiss).status, 401);

    // Logout needs no body. The repeat two lines below must get 401, because a revoked token no
    // longer authenticates even for logout.
    QCOMPARE(m_server->send({"POST", "/app/logout", {}, {{"Authorization", "Bearer " + first.toUtf8()}}}).status, 200);
    QCOMPARE(m_server->get("/app/profile", first).status, 401);
    QCOMPARE(m_server->send({"POST", "/app/logout", {}, {{"Authorization", "Bearer " + first.toUtf8()}}}).status, 401);
    QCOMPARE(m_server->get("/app/profile", second).status, 200);
}

void DevserverProtocol::repeatedWrongPasswordsLockThatUsername()
{
    // Stops early and returns false on any answer other than 401, so a 429 that comes too soon
    // fails the caller's QVERIFY.
    auto wrongTries = [this](int count) {
        for (int i = 0; i < count; ++i) {
            const QJsonObject body{{"username", "guessed"}, {"password", "guess-" + QString::number(i)}};
            if (m_server->post("/app/login", body).status != 401)
                return false;
        }
        return true;
    };
    // Nine mistakes are forgiven by the right password, which starts the count again.
    QVERIFY(wrongTries(9));
    QVERIFY(!m_server->login("guessed", "guessed-pass-1").isEmpty());
    // After the reset, ten wrong passwords are still each answered 401. The lock therefore begins
    // with the eleventh attempt, whatever its password.
    QVERIFY(wrongTries(10));
    // Now even the right password is refused for a while, and says for how long.
    const HttpReply locked = m_server->post("/app/login", {{"username", "guessed"}, {"password", "guessed-pass-1"}});
    QCOMPARE(locked.status, 429);
    QCOMPARE(locked.envelope().value("success").toBool(true), false);
    // Retry-After is read as whole seconds and must be between 1 and 60. Username guessed stays
    // locked for the rest of the run, and no other slot uses it.
    const int wait = locked.headers.value("retry-after").toInt();
    QVERIFY2(wait > 0 && wait <= 60, locked.headers.value("retry-after"));
    // Other usernames are not affected.
    QVERIFY(!m_server->login("beta", "beta-pass-1").isEmpty());
}

// Each row sends a request with a valid alpha token, so the refusal can only come from the route
// or the body.
void DevserverProtocol::unknownRoutesAndBadBodies_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("unknown path under /app") << QByteArray("GET") << QByteArray("/app/customers") << QByteArray() << 404;
    QTest::newRow("unknown path at the root") << QByteArray("GET") << QByteArray("/") << QByteArray() << 404;
    // Routes match on method as well as path: login exists only as POST, so GET is 404, not 405.
    QTest::newRow("login by GET") << QByteArray("GET") << QByteArray("/app/login") << QByteArray() << 404;
    QTest::newRow("malformed check-in") << QByteArray("POST") << QByteArray("/app/checkin")
                                        << QByteArray(R"({"phone": "5550000001")") << 400;
    QTest::newRow("check-in body a text") << QByteArray("POST") << QByteArray("/app/checkin")
                                          << QByteArray(R"("5550000001")") << 400;
    // 20000 nested brackets must be refused as 400 with a normal JSON envelope rather than ending
    // the server.
    QTest::newRow("deeply nested body") << QByteArray("POST") << QByteArray("/app/checkin")
                                        << QByteArray(20000, '[') + QByteArray(20000, ']') << 400;
}

void DevserverProtocol::unknownRoutesAndBadBodies()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    const HttpReply reply =
        m_server->send({method, target, body, {{"Authorization", "Bearer " + m_alpha.toUtf8()}}});
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.headers.value("content-type").startsWith("application/json"), reply.headers.value("content-type"));
    QCOMPARE(reply.envelope().value("success").toBool(true), false);
    QVERIFY(!reply.message().isEmpty());
}

// Alpha's seed sets almost every setting, so this compares exact values, including how the server
// rewrites some of them.
void DevserverProtocol::profileOfAFullySetShop()
{
    const HttpReply reply = m_server->get("/app/profile", m_alpha);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.envelope().value("success").toBool(), true);
    const QJsonObject account = reply.data();
    QCOMPARE(account.value("_id").toString(), "shop-alpha");
    QCOMPARE(account.value("username").toString(), "alpha");
    QCOMPARE(account.value("shop_name").toString(), "Alpha Nails");
    QCOMPARE(account.value("email").toString(), "front@alpha.example");
    QCOMPARE(account.value("shop_phone").toString(), "5550001000");
    // Rich texts travel as the JSON text of the document.
    QCOMPARE(QJsonDocument::fromJson(account.value("policy").toString().toUtf8()).array(),
             (QJsonArray{QJsonObject{{"insert", "Be kind\n"}}}));
    // An image given by id only, colours as 8 lower-case hex digits, flags as numbers.
    QCOMPARE(account.value("shop_logo").toObject(), (QJsonObject{{"_id", "logo-id"}, {"path", ""}}));
    // Already eight hex digits in the seed, so it comes back unchanged.
    QCOMPARE(account.value("app_bg_color").toString(), "80112233");
    const QJsonObject intro = account.value("intro_screen").toObject();
    QCOMPARE(intro.value("status"), QJsonValue(0));
    QCOMPARE(intro.value("hide_shop_info"), QJsonValue(1));
    // The seed's "#E0346D" is normalised: the '#' is dropped, letters are lower-cased, and "ff" is
    // prefixed to a six-digit colour.
    QCOMPARE(intro.value("label_color").toString(), "ffe0346d");
    // type_color travels as JSON text like the rich texts, and its inner strings, "#ff0000"
    // included, come back untouched rather than normalised like label_color.
    const QJsonArray sets = QJsonDocument::fromJson(intro.value("type_color").toString().toUtf8()).array();
    QCOMPARE(sets, (QJsonArray{QJsonArray{"#ff0000", QJsonArray{"00ff00", "0000ff"}}}));
    const QJsonObject setting = account.value("app_setting").toObject();
    QCOMPARE(setting.value("audio"), QJsonValue(2));
    QCOMPARE(setting.value("active_birthday_popup"), QJsonValue(0));
    QCOMPARE(setting.value("hide_points"), QJsonValue(1));
    QCOMPARE(account.value("reward_active"), QJsonValue(1));
    const QJsonObject tier = account.value("reward_config").toArray().at(0).toObject();
    // The seed tier gave only points, discount and type. txt "", exp 0 and status 1 are filled in.
    QCOMPARE(tier, (QJsonObject{{"points", 100}, {"discount", 10}, {"type", 0}, {"txt", ""}, {"exp", 0}, {"status", 1}}));
    const QJsonObject banner = account.value("app_sliders").toArray().at(0).toObject();
    QCOMPARE(banner.value("background").toObject(), (QJsonObject{{"_id", "b1"}, {"path", "b.png"}}));
    QCOMPARE(QJsonDocument::fromJson(banner.value("title").toString().toUtf8()).array(),
             (QJsonArray{QJsonObject{{"insert", "Sale\n"}}}));
    // No foreground was seeded, and it comes back as null rather than as an empty image.
    QVERIFY(banner.value("foreground").isNull());
}

// Beta's seed has only a name, points per visit and logins. Every setting the kiosk reads must
// still be present with a default.
void DevserverProtocol::profileFillsEverySettingOfASparseShop()
{
    const QJsonObject account = m_server->get("/app/profile", m_beta).data();
    QCOMPARE(account.value("shop_name").toString(), "Beta Beauty");
    // Text members absent from the seed still come back as strings.
    for (const char *key : {"_id", "email", "username", "shop_name", "shop_address", "shop_phone", "policy"})
        QVERIFY2(account.value(key).isString(), key);
    QCOMPARE(account.value("shop_logo").toObject(), (QJsonObject{{"_id", ""}, {"path", ""}}));
    QCOMPARE(account.value("app_bg").toObject(), (QJsonObject{{"_id", ""}, {"path", ""}}));
    // The key must be present and null, not omitted.
    QVERIFY(account.contains("app_bg_color") && account.value("app_bg_color").isNull());
    QCOMPARE(account.value("app_sliders").toArray(), QJsonArray());
    QCOMPARE(account.value("reward_active"), QJsonValue(0));
    QCOMPARE(account.value("reward_config").toArray(), QJsonArray());

    // Defaults for an unset intro screen. Note status defaults to 1, while alpha's seeded 0 is
    // kept as 0.
    const QJsonObject intro = account.value("intro_screen").toObject();
    QCOMPARE(intro.value("status"), QJsonValue(1));
    QCOMPARE(intro.value("label").toString(), "TAP TO CHECKIN");
    QCOMPARE(intro.value("label_color").toString(), "ffffffff");
    QCOMPARE(intro.value("background_color").toString(), "fffc9d64");
    QCOMPARE(intro.value("type").toString(), "nails");
    QCOMPARE(intro.value("hide_shop_info"), QJsonValue(0));
    QCOMPARE(intro.value("is_custom"), QJsonValue(0));
    QCOMPARE(intro.value("background_video").toString(), "");
    QCOMPARE(intro.value("title").toString(), "");
    QCOMPARE(intro.value("background").toObject(), (QJsonObject{{"_id", ""}, {"path", ""}}));
    // These two are present as null rather than as empty JSON text.
    for (const char *key : {"label_fonts", "type_color"})
        QVERIFY2(intro.contains(key) && intro.value(key).isNull(), key);

    const QJsonObject setting = account.value("app_setting").toObject();
    QCOMPARE(setting.value("audio"), QJsonValue(0));
    QCOMPARE(setting.value("active_birthday_popup"), QJsonValue(1));
    QCOMPARE(setting.value("hide_points"), QJsonValue(0));
    QCOMPARE(setting.value("birthday_popup").toString(), "");
    // The setting carries a string _id even though beta's seed has no app_setting at all.
    QVERIFY(setting.value("_id").isString());
}

void DevserverProtocol::masterDataPointsAtThisServer()
{
    const HttpReply reply = m_server->get("/app/master-data", m_alpha);
    QCOMPARE(reply.status, 200);
    const QJsonObject data = reply.data();
    // static_url is derived from this server's own base URL, so the kiosk fetches static files
    // from the test server.
    QCOMPARE(data.value("static_url").toString(), m_server->baseUrl() + "/static/");
    QVERIFY(data.value("version").isString());
    QVERIFY(data.value("short_link").toString().endsWith('/'));
}

// Each row must be refused as 422 naming only phone. Together they show phone must be a JSON
// string of exactly ten digits, since even a ten-digit JSON number is refused.
void DevserverProtocol::checkinRefusesBadPhones_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("nine digits") << QByteArray(R"({"phone":"555000000"})");
    QTest::newRow("eleven digits") << QByteArray(R"({"phone":"15550000001"})");
    QTest::newRow("formatted") << QByteArray(R"({"phone":"(555) 000-0001"})");
    QTest::newRow("letters") << QByteArray(R"({"phone":"555000000a"})");
    QTest::newRow("a number") << QByteArray(R"({"phone":5550000001})");
    QTest::newRow("missing") << QByteArray(R"({"tel":"5550000001"})");
    QTest::newRow("empty") << QByteArray(R"({"phone":""})");
}

void DevserverProtocol::checkinRefusesBadPhones()
{
    QFETCH(QByteArray, body);
    const HttpReply reply =
        m_server->send({"POST", "/app/checkin", body, {{"Authorization", "Bearer " + m_alpha.toUtf8()}}});
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.errorParams(), QStringList{"phone"});
}

// A phone no shop customer has gives this blank record: empty texts, null birthday parts, zero
// points, first_time true and checked false.
void DevserverProtocol::checkinOfAnUnknownPhoneStoresNothing()
{
    const QJsonObject stranger{{"_id", ""},        {"full_name", ""},     {"phone", "5550009999"}, {"email", ""},
                               {"bd_day", QJsonValue::Null}, {"bd_month", QJsonValue::Null},
                               {"bd_year", QJsonValue::Null}, {"points", 0}, {"ask", 0}, {"ask_email", 0},
                               {"first_time", true}, {"checked", false}};
    QCOMPARE(customerByCheckin(m_alpha, "5550009999"), stranger);
    // Still unknown the second time: nothing was stored.
    QCOMPARE(customerByCheckin(m_alpha, "5550009999"), stranger);
}

void DevserverProtocol::checkinAwardsPointsOncePerDay()
{
    const QJsonObject first = customerByCheckin(m_alpha, "5550000001");
    QCOMPARE(first.value("full_name").toString(), "Ada Alpha");
    QCOMPARE(first.value("points"), QJsonValue(30)); // 20 + the shop's 10
    QCOMPARE(first.value("checked"), QJsonValue(false));
    QCOMPARE(first.value("first_time"), QJsonValue(true)); // the seed gave Ada no visit
    QVERIFY(first.value("_id").toString().size() > 0);

    // Taken after the awarding check-in and before the repeat. checkin_time must fall in the
    // minute before it, so it records the day's first visit, not the repeat.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QJsonObject again = customerByCheckin(m_alpha, "5550000001");
    QCOMPARE(again.value("checked"), QJsonValue(true));
    QCOMPARE(again.value("points"), QJsonValue(30));
    QCOMPARE(again.value("_id"), first.value("_id"));
    const QDateTime at = QDateTime::fromString(again.value("checkin_time").toString(), Qt::ISODateWithMs);
    QVERIFY2(at.isValid(), qPrintable(again.value("checkin_time").toString()));
    // The time is UTC with a 'Z' suffix and is parsed with milliseconds.
    QVERIFY(again.value("checkin_time").toString().endsWith('Z'));
    QCOMPARE(at.offsetFromUtc(), 0);
    QVERIFY(at.toMSecsSinceEpoch() <= before && at.toMSecsSinceEpoch() > before - 60000);
}

void DevserverProtocol::addCustomerCreatesAndChecksIn()
{
    // What the kiosk sends: the record without empty texts, with its numbers and booleans.
    const QJsonObject body{{"full_name", "  Cleo New  "}, {"phone", "5550000100"}, {"points", 999}, {"ask", 0},
                           {"ask_email", 0}, {"first_time", true}, {"checked", false}};
    // The kiosk's points of 999 are ignored, and the name's surrounding spaces are trimmed
    // (checked two lines below).
    const HttpReply reply = m_server->post("/app/add-customer", body, m_alpha);
    QCOMPARE(reply.status, 200);
    const QJsonObject created = reply.data();
    QVERIFY(!created.value("_id").toString().isEmpty());
    QCOMPARE(created.value("full_name").toString(), "Cleo New");
    // 100 letters of two bytes each are a name of 100 letters.
    const QString longName(100, QChar(0xE9));
    // The limit counts characters: 100 of U+00E9 are 200 UTF-8 bytes and are accepted, while the
    // 101-character row in addCustomerRefusesBadFields_data is refused.
    QCOMPARE(m_server->post("/app/add-customer", {{"full_name", longName}, {"phone", "5550000101"}}, m_alpha)
                 .data()
                 .value("full_name")
                 .toString(),
             longName);
    QCOMPARE(created.value("phone").toString(), "5550000100");
    QCOMPARE(created.value("points"), QJsonValue(10)); // the visit's points, not what the kiosk sent
    QCOMPARE(created.value("email").toString(), "");
    // Birthday parts the kiosk did not send are stored as null, not 0.
    QVERIFY(created.value("bd_day").isNull());

    // Adding a customer counts as today's visit: the next check-in reports checked and awards
    // nothing more, so points stay 10.
    const QJsonObject checkin = customerByCheckin(m_alpha, "5550000100");
    QCOMPARE(checkin.value("_id"), created.value("_id"));
    QCOMPARE(checkin.value("checked"), QJsonValue(true));
    QCOMPARE(checkin.value("points"), QJsonValue(10));
}

void DevserverProtocol::addCustomerOfAKnownPhoneAnswersThatCustomer()
{
    // Bea's first check-in in this run happens here and awards her the day's points. The add below
    // must not award them again.
    const QJsonObject bea = customerByCheckin(m_alpha, "5550000002");
    const QJsonObject body{{"full_name", "Somebody Else"}, {"phone", "5550000002"}, {"email", "else@mail.example"}};
    // A known phone answers the stored record, and the name and e-mail sent with it are ignored.
    const QJsonObject answer = m_server->post("/app/add-customer", body, m_alpha).data();
    QCOMPARE(answer.value("_id"), bea.value("_id"));
    QCOMPARE(answer.value("full_name").toString(), "Bea Alpha");
    QCOMPARE(answer.value("email").toString(), "bea@mail.example");
    QCOMPARE(answer.value("points"), bea.value("points"));
}

void DevserverProtocol::addCustomerRefusesBadFields_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("params");

    const QJsonObject good{{"full_name", "Dee"}, {"phone", "5550000200"}};
    // Copies the valid body and replaces or adds one member, so each row differs from a valid
    // request in one field only.
    auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject body = good;
        body.insert(key, value);
        return body;
    };
    QTest::newRow("no name") << QJsonObject{{"phone", "5550000200"}} << QStringList{"full_name"};
    QTest::newRow("blank name") << with("full_name", "   ") << QStringList{"full_name"};
    QTest::newRow("name a number") << with("full_name", 7) << QStringList{"full_name"};
    // 101 euro signs are 303 UTF-8 bytes but are refused for being one character over 100, not for
    // their byte length.
    QTest::newRow("name of 101 letters") << with("full_name", QString(101, QChar(0x20AC))) << QStringList{"full_name"};
    QTest::newRow("no phone") << QJsonObject{{"full_name", "Dee"}} << QStringList{"phone"};
    QTest::newRow("short phone") << with("phone", "555") << QStringList{"phone"};
    QTest::newRow("e-mail without domain") << with("email", "dee@") << QStringList{"email"};
    QTest::newRow("e-mail without at") << with("email", "dee.mail.example") << QStringList{"email"};
    QTest::newRow("day 0") << with("bd_day", 0) << QStringList{"bd_day"};
    QTest::newRow("day 32") << with("bd_day", 32) << QStringList{"bd_day"};
    // Birthday parts must be whole JSON numbers within a day or month range. 1.5 and "3" fail like
    // 0 and 32.
    QTest::newRow("day 1.5") << with("bd_day", 1.5) << QStringList{"bd_day"};
    QTest::newRow("day as text") << with("bd_day", "3") << QStringList{"bd_day"};
    QTest::newRow("month 13") << with("bd_month", 13) << QStringList{"bd_month"};
    QTest::newRow("never-ask as boolean") << with("ask", true) << QStringList{"ask"};
    QTest::newRow("never-ask-email 2") << with("ask_email", 2) << QStringList{"ask_email"};
    // QJsonObject orders keys alphabetically, so full_name is sent before phone. The expected
    // phone-first order therefore follows the server's own order of checks.
    QTest::newRow("two bad fields") << QJsonObject{{"phone", 12}, {"full_name", ""}}
                                    << QStringList{"phone", "full_name"};
}

void DevserverProtocol::addCustomerRefusesBadFields()
{
    QFETCH(QJsonObject, body);
    QFETCH(QStringList, params);
    const HttpReply reply = m_server->post("/app/add-customer", body, m_alpha);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.errorParams(), params);
    // An echoed value must not contain U+FFFD, which a value cut inside a multi-byte character
    // would show.
    for (const QJsonValue &error : reply.fieldErrors())
        QVERIFY(!error.toObject().value("value").toString().contains(QChar::ReplacementCharacter));
    // Nothing was stored.
    QCOMPARE(customerByCheckin(m_alpha, "5550000200").value("_id").toString(), QString());
}

void DevserverProtocol::updateCustomerChangesOnlyItsFields()
{
    const QJsonObject created =
        m_server->post("/app/add-customer", {{"full_name", "Eve"}, {"phone", "5550000300"}}, m_alpha).data();
    const QString id = created.value("_id").toString();
    QVERIFY(!id.isEmpty());

    // The kiosk sends its whole record; phone and points are not the kiosk's to change.
    const QJsonObject body{{"_id", id},        {"full_name", "Eve Evans"}, {"phone", "5559999999"},
                           {"email", "eve@mail.example"}, {"bd_day", 31}, {"bd_month", 2},
                           {"points", 5000},   {"ask", 1},        {"ask_email", 0}, {"first_time", true},
                           {"checked", false}};
    const HttpReply reply = m_server->post("/app/update-customer", body, m_alpha);
    QCOMPARE(reply.status, 200);
    const QJsonObject updated = reply.data();
    QCOMPARE(updated.value("_id").toString(), id);
    QCOMPARE(updated.value("full_name").toString(), "Eve Evans");
    QCOMPARE(updated.value("email").toString(), "eve@mail.example");
    QCOMPARE(updated.value("bd_day"), QJsonValue(31));
    QCOMPARE(updated.value("bd_month"), QJsonValue(2));
    QCOMPARE(updated.value("ask"), QJsonValue(1));
    QCOMPARE(updated.value("ask_email"), QJsonValue(0));
    // The sent phone 5559999999 is ignored, and the record keeps its original phone.
    QCOMPARE(updated.value("phone").toString(), "5550000300");
    QCOMPARE(updated.value("points"), created.value("points"));

    // Stored, not only answered.
    const QJsonObject stored = customerByCheckin(m_alpha, "5550000300");
    QCOMPARE(stored.value("full_name").toString(), "Eve Evans");
    QCOMPARE(stored.value("bd_day"), QJsonValue(31));
    QCOMPARE(stored.value("ask"), QJsonValue(1));
    // The ignored phone found no customer, so nothing was stored under it either.
    QCOMPARE(customerByCheckin(m_alpha, "5559999999").value("_id").toString(), QString());
}

void DevserverProtocol::updateCustomerRefusals_data()
{
    // Rows name the shop whose token to use. Rows without _id get Ada's id, and a null _id means
    // the member is removed before sending.
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("params");

    // Ada is a customer of shop alpha (her id is filled in by the test).
    QTest::newRow("unknown id") << "alpha" << QJsonObject{{"_id", "0123456789abcdef01234567"}} << 404 << QStringList();
    // Beta's token with Ada's real id gets the same 404 as an unknown id, so another shop's
    // customer looks like no customer.
    QTest::newRow("another shop's customer") << "beta" << QJsonObject{{"full_name", "Taken Over"}} << 404
                                             << QStringList();
    QTest::newRow("no id") << "alpha" << QJsonObject{{"full_name", "X"}, {"_id", QJsonValue::Null}} << 422
                           << QStringList{"_id"};
    QTest::newRow("id a number") << "alpha" << QJsonObject{{"_id", 5}} << 422 << QStringList{"_id"};
    QTest::newRow("month 0") << "alpha" << QJsonObject{{"bd_month", 0}} << 422 << QStringList{"bd_month"};
    QTest::newRow("blank name") << "alpha" << QJsonObject{{"full_name", " "}} << 422 << QStringList{"full_name"};
    QTest::newRow("bad e-mail") << "alpha" << QJsonObject{{"email", "a b@c.d"}} << 422 << QStringList{"email"};
}

void DevserverProtocol::updateCustomerRefusals()
{
    QFETCH(QString, shop);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QStringList, params);

    // Ada was already checked in by an earlier slot, so this check-in awards nothing and can serve
    // as a snapshot. The comparison at the end shows the refused update changed nothing.
    const QJsonObject ada = customerByCheckin(m_alpha, "5550000001");
    if (!body.contains("_id"))
        body.insert("_id", ada.value("_id"));
    // The null marker is turned into a missing member, which is what the "no id" row needs to
    // produce 422 naming _id.
    if (body.value("_id").isNull())
        body.remove("_id");
    const HttpReply reply = m_server->post("/app/update-customer", body, shop == "alpha" ? m_alpha : m_beta);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.errorParams(), params);
    QCOMPARE(customerByCheckin(m_alpha, "5550000001"), ada);
}

void DevserverProtocol::customersAreScopedToTheTokensShop()
{
    // Bea is already a customer of alpha with a stored id, from the seed and earlier slots.
    const QJsonObject atAlpha = customerByCheckin(m_alpha, "5550000002");
    QVERIFY(!atAlpha.value("_id").toString().isEmpty());
    // Shop beta does not know alpha's customer, and its check-in does not touch her record.
    const QJsonObject atBeta = customerByCheckin(m_beta, "5550000002");
    // Beta's check-in of the same phone gets the blank stranger record, so the lookup is limited
    // to the token's shop.
    QCOMPARE(atBeta.value("_id").toString(), QString());
    QCOMPARE(atBeta.value("first_time"), QJsonValue(true));
    QCOMPARE(atBeta.value("points"), QJsonValue(0));
    // Beta can register the same phone as its own customer, with beta's points per visit.
    const QJsonObject ownAtBeta =
        m_server->post("/app/add-customer", {{"full_name", "Bea at Beta"}, {"phone", "5550000002"}}, m_beta).data();
    QVERIFY(ownAtBeta.value("_id") != atAlpha.value("_id"));
    // The new beta record gets beta's 5 points per visit, not alpha's 10.
    QCOMPARE(ownAtBeta.value("points"), QJsonValue(5));
    // Alpha's record is identical afterwards, which also relies on Bea having been checked in at
    // alpha earlier that day so no points were added.
    QCOMPARE(customerByCheckin(m_alpha, "5550000002"), atAlpha);
}

QTEST_GUILESS_MAIN(DevserverProtocol)
#include "tst_devserver_protocol.moc"
