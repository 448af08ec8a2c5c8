// The endpoints, local stores and services against a scripted server on 127.0.0.1, with a
// real preferences file in a temporary folder and the real secure store (the test run's own
// Secret Service).
#include "api_failure.h"
#include "coro_outcome.h"
#include "scripted_http_server.h"

#include "config/configurations/configurations.h"
#include "data/service/account_service.h"
#include "data/service/auth_service.h"
#include "data/service/background_tasks.h"
#include "data/service/customer_service.h"
#include "data/service/master_data_service.h"
#include "data/source/account_api.h"
#include "data/source/auth_api.h"
#include "data/source/auth_local_store.h"
#include "data/source/checkin_api.h"
#include "data/source/customer_api.h"
#include "data/source/master_data_api.h"
#include "data/source/master_data_store.h"
#include "di/di.h"
#include "di/service_locator.h"
#include "domain/api/api_client.h"
#include "domain/api/auth_interceptors.h"
#include "domain/api/failure_text.h"
#include "domain/models/json_value.h"
#include "domain/repo/in_app_update.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform_services.h"
#include "platform/settings_preferences_store.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <iostream>

namespace {

// A secure store that nobody answers: every operation fails.
class FailingSecureStore : public SecureStore
{
public:
    // The co_return makes this function a coroutine, so the throw is carried by the returned task
    // and raised where the task is awaited, not at the call. The message names only the key, never
    // a value.
    QCoro::Task<std::optional<QString>> read(const QString &key) override
    {
        throw SecureStoreError("read " + key.toStdString() + ": no Secret Service");
        co_return std::nullopt;
    }
    QCoro::Task<> write(const QString &key, const QString &) override
    {
        throw SecureStoreError("write " + key.toStdString() + ": no Secret Service");
        co_return;
    }
    QCoro::Task<> remove(const QString &key) override
    {
        throw SecureStoreError("delete " + key.toStdString() + ": no Secret Service");
        co_return;
    }
};

// An InAppUpdate whose fetchData finishes at once, doing nothing. It is registered in the registry
// test.
class NoUpdate : public InAppUpdate
{
public:
    QCoro::Task<> fetchData() override { co_return; }
};

// The text a toast would show for the failure; "" for none.
QString textOf(const std::exception_ptr &error)
{
    // A null exception_ptr means no failure, so this gives "".
    return error ? failureText(error) : QString();
}

QByteArray fixture(const QString &name)
{
    // QFINDTESTDATA looks for fixtures/name near the test source or binary. A missing fixture
    // aborts the whole run through qFatal.
    QFile file(QFINDTESTDATA(QStringLiteral("fixtures/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QByteArray envelope(const QByteArray &data)
{
    // data is spliced in as raw text, so it must already be valid JSON.
    return "{\"success\":true,\"data\":" + data + "}";
}

Json bodyOf(const RecordedRequest &request)
{
    return JsonValue::parse(request.body);
}

void drainBackgroundTasks()
{
    // Blocks in the event loop until every queued background task has finished. Assertions on
    // stored values or recorded requests after login or logout depend on this.
    QCoro::waitFor(BackgroundTasks::instance().whenIdle());
}

// Every message logged while it lives.
struct LogCapture
{
    // The list is cleared for each capture. The handler is a captureless lambda, which
    // qInstallMessageHandler accepts as a function pointer; it reaches the list through the
    // function-local static in captured(). Only one capture at a time gets its own lines.
    LogCapture()
    {
        captured().clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            captured() << text;
        });
    }
    // Restores the handler that was active before, so logging returns to normal once the capture
    // leaves scope.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList &captured()
    {
        static QStringList lines;
        return lines;
    }
    QString all() const { return captured().join(QLatin1Char('\n')); }

    QtMessageHandler m_previous = nullptr;
};

} // namespace

class TstDataServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loginStoresTokenAndAuthorizesNextRequests();
    void loginWithoutUsableToken_data();
    void loginWithoutUsableToken();
    void secretsStayOutOfTheLog();
    void secureKeysFallBackToPlainPreferencesUntilWritten();
    void userLoginNeedsBothValues();
    void storedAuthStatus_data();
    void storedAuthStatus();
    void checkAuthenticateWithoutRequest();
    void logOutPublishesAtOnceThenForgets();
    void profileFallsBackToStoredAccount();
    void accountStreamDeliversStoredThenFresh();
    void masterDataFetch_data();
    void masterDataFetch();
    void customerBodyDropsEmptyValues();
    void checkinWithoutCustomerFails_data();
    void checkinWithoutCustomerFails();
    void failingSecureStoreReportsFalseAndWritesNothing();
    void unreachableSecretServiceFailsSaveWithoutHanging();
    void dataFoldersNeverShareASecureStore();
    void registryWiresTheLogoutGuard();

private:
    void publishFresh(AuthService &service);
    QStringList heardStatuses() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedHttpServer> m_server;
    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<SettingsPreferencesStore> m_prefs;
    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<AuthLocalStore> m_store;
    std::shared_ptr<MasterDataStore> m_masterStore;
    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<AccountService> m_account;
    Subscription m_statusSubscription;
    QList<AuthStatus> m_heard;
};

// Runs before every test function. It builds a fresh folder, server, client, stores and services,
// so no state carries over between tests.
void TstDataServices::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->start());
    // Every API object and service shares this client. A token set by login is therefore used by
    // the CheckinApi built later in the same test.
    m_client = std::make_shared<ApiClient>(m_server->url());
    m_prefs = std::make_shared<SettingsPreferencesStore>(m_dir->filePath("preferences.ini"));
    // A fresh folder, a fresh service name: nothing is left from an earlier test.
    m_secure = std::make_shared<KeychainSecureStore>(KeychainSecureStore::keychainServiceName(m_dir->path()));
    // The secure store comes first and the plain preferences second; the plain preferences are
    // where older values are found.
    m_store = std::make_shared<AuthLocalStore>(m_secure, m_prefs);
    m_masterStore = std::make_shared<MasterDataStore>(m_prefs);
    m_auth = std::make_shared<AuthService>(std::make_shared<AuthApi>(m_client), m_store, m_client,
                                           LatestValueStream<AuthStatus>());
    m_account = std::make_shared<AccountService>(std::make_shared<AccountApi>(m_client), m_store,
                                                 LatestValueStream<AccountModel>());
    m_heard.clear();
    // Every published status is appended to m_heard, which the tests compare through
    // heardStatuses.
    m_statusSubscription = m_auth->listenStatus([this](const AuthStatus &status) { m_heard << status; });
    // Resets the shared master data, so a fetch in an earlier test cannot satisfy a later one.
    MasterData::setInstant(MasterData());
}

void TstDataServices::cleanup()
{
    // Draining comes first, so no background write runs against objects that are about to be
    // reset.
    drainBackgroundTasks();
    // The subscription captures this. It is cancelled before m_auth goes, so the callback is never
    // reached afterwards.
    m_statusSubscription.cancel();
    if (m_secure) {
        // Entries in the Secret Service stay after the temporary folder is gone, so the three keys
        // are removed explicitly. Failures are ignored.
        for (const char *key : {"username_login", "password_login", "auth_status"})
            awaitOutcome(m_secure->remove(QString::fromLatin1(key)));
    }
    m_auth.reset();
    m_account.reset();
    m_server.reset();
}

QStringList TstDataServices::heardStatuses() const
{
    QStringList texts;
    for (const AuthStatus &status : m_heard)
        texts << status.toString();
    return texts;
}

void TstDataServices::loginStoresTokenAndAuthorizesNextRequests()
{
    m_server->setReply("/app/login", ScriptedReply::json(200, envelope(R"({"token":"tok-123"})")));
    m_server->setReply("/app/checkin", ScriptedReply::json(200, envelope(R"({"_id":"c1","phone":"5035550111"})")));

    // awaitOutcome runs the task to completion and gives either a value or a captured error.
    const Outcome<bool> outcome = awaitOutcome(m_auth->login("rose", "p@ss word"));
    QVERIFY2(!outcome.error, qPrintable(textOf(outcome.error)));
    QCOMPARE(*outcome.value, true);
    // QTRY_COMPARE retries while the event loop runs, because the status may be published after
    // login returns.
    QTRY_COMPARE(heardStatuses(), QStringList{"AuthStatus.authenticated(token: tok-123)"});

    // The first recorded request is the login. Its body carries the credentials exactly as typed,
    // space included.
    const Json sent = bodyOf(m_server->requests().at(0));
    QCOMPARE(sent, (Json{{"username", "rose"}, {"password", "p@ss word"}}));

    CheckinApi checkin(m_client);
    const Outcome<Customer> customer = awaitOutcome(checkin.checkin("5035550111"));
    QVERIFY(!customer.error);
    // The checkin request goes through the shared client and carries the token from the login
    // response as a Bearer header.
    QCOMPARE(m_server->requests().last().header("Authorization"), QByteArray("Bearer tok-123"));

    // Saving the status and the login happens in background tasks, so the store is read only after
    // draining.
    drainBackgroundTasks();
    const auto stored = awaitOutcome(m_store->getAuthStatus());
    QCOMPARE(*stored.value, std::optional(AuthStatus::authenticated("tok-123")));
    QCOMPARE(*awaitOutcome(m_store->getUserLogin()).value, (UserLogin{"rose", "p@ss word"}));
    // Nothing secret lands in the plain preferences file.
    QSettings plain(m_dir->filePath("preferences.ini"), QSettings::IniFormat);
    // No key at all is written to the plain file, not merely no secret one.
    QVERIFY(plain.allKeys().isEmpty());
}

void TstDataServices::loginWithoutUsableToken_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    // A token that is empty, not text, or missing because data is null or a list gives
    // AppException. The toast text is "Exception: " followed by the server message, or by nothing
    // when there is no message. success false gives ServerException and a 401 gives
    // UnauthorizedException, each with the bare message.
    QTest::newRow("empty token, no message")
        << 200 << QByteArray(R"({"success":true,"data":{"token":""}})") << "AppException" << "Exception: ";
    QTest::newRow("token not a text")
        << 200 << QByteArray(R"({"success":true,"message":"odd answer","data":{"token":42}})") << "AppException"
        << "Exception: odd answer";
    QTest::newRow("data null") << 200 << QByteArray(R"({"success":true,"message":"no data","data":null})")
                               << "AppException" << "Exception: no data";
    QTest::newRow("data is a list") << 200 << QByteArray(R"({"success":true,"data":["tok"]})") << "AppException"
                                    << "Exception: ";
    QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"message":"Shop closed"})")
                                   << "ServerException" << "Shop closed";
    QTest::newRow("wrong password")
        << 401 << QByteArray(R"({"success":false,"message":"Wrong username or password"})") << "UnauthorizedException"
        << "Wrong username or password";
}

void TstDataServices::loginWithoutUsableToken()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    m_server->setReply("/app/login", ScriptedReply::json(status, body));

    const Outcome<bool> outcome = awaitOutcome(m_auth->login("rose", "secret-1"));
    QCOMPARE(failureKind(outcome.error), kind);
    QCOMPARE(textOf(outcome.error), text);

    drainBackgroundTasks();
    // The typed login is kept for the next visit of the login form; no status is stored.
    QCOMPARE(*awaitOutcome(m_store->getUserLogin()).value, (UserLogin{"rose", "secret-1"}));
    QCOMPARE(*awaitOutcome(m_store->getAuthStatus()).value, std::nullopt);
    // Waiting 20 ms gives a late status publication time to arrive before asserting that none
    // came.
    QTest::qWait(20);
    QVERIFY(m_heard.isEmpty());
}

void TstDataServices::secretsStayOutOfTheLog()
{
    // Turning on every debug category makes all logging run, so the check below covers debug lines
    // too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_server->setReply("/app/login", ScriptedReply::json(200, envelope(R"({"token":"tok-SECRET-77"})")));
    {
        LogCapture log;
        QVERIFY(*awaitOutcome(m_auth->login("rose", "pw-SECRET-42")).value);
        // And on the failing side: a store that refuses the login.
        AuthLocalStore failing(std::make_shared<FailingSecureStore>(), m_prefs);
        QCOMPARE(*awaitOutcome(failing.saveUserLogin("rose", "pw-SECRET-42")).value, false);
        awaitOutcome(m_auth->logOut());
        drainBackgroundTasks();
        // The log must not be empty, otherwise the check for "SECRET" would pass without testing
        // anything.
        QVERIFY(!log.all().isEmpty());
        QVERIFY2(!log.all().contains("SECRET"), qPrintable(log.all()));
    }
    // Runs after the capture's scope has ended and the old handler is back, and restores the
    // default filter rules for later tests.
    QLoggingCategory::setFilterRules(QString());
}

void TstDataServices::secureKeysFallBackToPlainPreferencesUntilWritten()
{
    {
        QSettings plain(m_dir->filePath("preferences.ini"), QSettings::IniFormat);
        plain.setValue("username_login", "old-user");
        plain.setValue("password_login", "old-pass");
        // The stored status is JSON text with a runtimeType naming the variant.
        plain.setValue("auth_status", R"({"runtimeType":"authenticated","token":"old-token"})");
    }
    auto prefs = std::make_shared<SettingsPreferencesStore>(m_dir->filePath("preferences.ini"));
    AuthLocalStore store(m_secure, prefs);

    QCOMPARE(*awaitOutcome(store.getUserLogin()).value, (UserLogin{"old-user", "old-pass"}));
    QCOMPARE(*awaitOutcome(store.getAuthStatus()).value, std::optional(AuthStatus::authenticated("old-token")));

    // Saving moves the values into the secure store and removes the plain keys, which the empty
    // allKeys below shows.
    QCOMPARE(*awaitOutcome(store.saveUserLogin("new-user", "new-pass")).value, true);
    QCOMPARE(*awaitOutcome(store.saveAuthStatus(AuthStatus::authenticated("new-token"))).value, true);

    QSettings plain(m_dir->filePath("preferences.ini"), QSettings::IniFormat);
    QCOMPARE(plain.allKeys(), QStringList());
    // Reading the secure store directly confirms where the new password went.
    QCOMPARE(*awaitOutcome(m_secure->read("password_login")).value, std::optional<QString>("new-pass"));
    QCOMPARE(*awaitOutcome(store.getUserLogin()).value, (UserLogin{"new-user", "new-pass"}));
    QCOMPARE(*awaitOutcome(store.getAuthStatus()).value, std::optional(AuthStatus::authenticated("new-token")));

    // The secure value wins over a plain one written later by someone else.
    QVERIFY(*awaitOutcome(prefs->setString("username_login", "stray")).value);
    QCOMPARE(awaitOutcome(store.getUserLogin()).value->username, QStringLiteral("new-user"));
}

void TstDataServices::userLoginNeedsBothValues()
{
    // Only the username is written. Without the password, the login reads as two empty texts
    // rather than a half-filled one.
    QVERIFY(!awaitOutcome(m_secure->write("username_login", "only-user")));
    QCOMPARE(*awaitOutcome(m_store->getUserLogin()).value, (UserLogin{"", ""}));
}

void TstDataServices::storedAuthStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // the text form, "none", or the failure kind

    // Empty text, a JSON list and a JSON string all read as no status. Text that is not JSON fails
    // with JsonDecodeError, and an object with an unknown runtimeType fails with
    // JsonKeyDecodeError.
    QTest::newRow("empty") << "" << "none";
    QTest::newRow("JSON list") << "[1,2]" << "none";
    QTest::newRow("JSON text") << "\"authenticated\"" << "none";
    QTest::newRow("not JSON") << "{runtimeType:" << "failure JsonDecodeError";
    QTest::newRow("unknown variant") << R"({"runtimeType":"guest"})" << "failure JsonKeyDecodeError";
    QTest::newRow("authenticated") << R"({"runtimeType":"authenticated","token":"t"})"
                                   << "AuthStatus.authenticated(token: t)";
}

void TstDataServices::storedAuthStatus()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QVERIFY(!awaitOutcome(m_secure->write("auth_status", text)));

    const auto outcome = awaitOutcome(m_store->getAuthStatus());
    if (expected.startsWith("failure")) {
        QVERIFY(outcome.error);
        // The more specific handler comes first, so a JsonKeyDecodeError is told apart even if it
        // is also a JsonDecodeError.
        try {
            std::rethrow_exception(outcome.error);
        } catch (const JsonKeyDecodeError &) {
            QCOMPARE(expected, QStringLiteral("failure JsonKeyDecodeError"));
        } catch (const JsonDecodeError &) {
            QCOMPARE(expected, QStringLiteral("failure JsonDecodeError"));
        }
        // ... and it reaches the caller of checkAuthenticate.
        QVERIFY(awaitOutcome(m_auth->checkAuthenticate()).error);
        return;
    }
    QVERIFY(!outcome.error);
    QCOMPARE(outcome.value->has_value() ? (*outcome.value)->toString() : QStringLiteral("none"), expected);
}

void TstDataServices::checkAuthenticateWithoutRequest()
{
    // With nothing stored, checkAuthenticate returns false and publishes unauthenticated. Once a
    // status is saved, it returns true and publishes that status. Neither call contacts the
    // server.
    QCOMPARE(*awaitOutcome(m_auth->checkAuthenticate()).value, false);
    QTRY_COMPARE(heardStatuses(), QStringList{"AuthStatus.unauthenticated()"});

    QVERIFY(*awaitOutcome(m_store->saveAuthStatus(AuthStatus::authenticated("kept"))).value);
    QCOMPARE(*awaitOutcome(m_auth->checkAuthenticate()).value, true);
    QTRY_COMPARE(heardStatuses().size(), 2);
    QCOMPARE(heardStatuses().last(), QStringLiteral("AuthStatus.authenticated(token: kept)"));
    QVERIFY(m_server->requests().isEmpty());
}

void TstDataServices::logOutPublishesAtOnceThenForgets()
{
    m_server->setReply("/app/login", ScriptedReply::json(200, envelope(R"({"token":"tok-9"})")));
    QVERIFY(*awaitOutcome(m_auth->login("rose", "pw")).value);
    QVERIFY(*awaitOutcome(m_store->saveAccount(AccountModel::fromJson(JsonValue::parse(fixture("account_full.json"))))).value);
    QTRY_COMPARE(m_heard.size(), 1);

    // The server's logout is slow: the status is published before it answers.
    m_server->setReply("/app/logout", [] {
        ScriptedReply reply = ScriptedReply::json(200, R"({"success":true,"data":{}})");
        reply.delay = std::chrono::milliseconds(300);
        return reply;
    }());
    QVERIFY(!awaitOutcome(m_auth->logOut()));
    QTRY_COMPARE(heardStatuses().last(), QStringLiteral("AuthStatus.unauthenticated()"));
    // The logout request is still queued as a background task at this point.
    QVERIFY(BackgroundTasks::instance().pending() > 0);

    drainBackgroundTasks();
    QCOMPARE(m_server->requests().last().path, QByteArray("/app/logout"));
    // The request still carries the login token, so it was sent with the token that was valid
    // before logout.
    QCOMPARE(m_server->requests().last().header("Authorization"), QByteArray("Bearer tok-9"));
    QCOMPARE(*awaitOutcome(m_store->getAuthStatus()).value, std::nullopt);
    // The stored account is removed together with the status.
    QCOMPARE(m_store->getAccount(), std::nullopt);
    // The typed login is never deleted.
    QCOMPARE(awaitOutcome(m_store->getUserLogin()).value->username, QStringLiteral("rose"));
}

void TstDataServices::profileFallsBackToStoredAccount()
{
    const QByteArray account = fixture("account_full.json");
    const AccountModel expected = AccountModel::fromJson(JsonValue::parse(account));
    m_server->setReply("/app/profile", ScriptedReply::json(200, envelope(account)));

    // The fresh profile is returned at once and saved in the background, hence the drain before
    // checking the store.
    QCOMPARE(*awaitOutcome(m_account->getProfile()).value, expected);
    drainBackgroundTasks();
    QCOMPARE(m_store->getAccount(), std::optional(expected));

    // Server down: the stored account, complete with banners and reward tiers.
    m_server->stop();
    const Outcome<AccountModel> offline = awaitOutcome(m_account->getProfile());
    QVERIFY2(!offline.error, qPrintable(textOf(offline.error)));
    QCOMPARE(*offline.value, expected);
    QVERIFY(!offline.value->homeScreen.banners.isEmpty());

    // Nothing stored either.
    QVERIFY(*awaitOutcome(m_store->deleteAccount()).value);
    const Outcome<AccountModel> failed = awaitOutcome(m_account->getProfile());
    // With no stored account either, the failure is turned into this generic toast text.
    QCOMPARE(textOf(failed.error), QStringLiteral("Exception: Get account fail, please try again!"));
}

void TstDataServices::accountStreamDeliversStoredThenFresh()
{
    const AccountModel stored = AccountModel::fromJson(JsonValue::parse(fixture("account_full.json")));
    QVERIFY(*awaitOutcome(m_store->saveAccount(stored)).value);
    // The fresh answer has a different id, so the listener can tell the stored account from the
    // fresh one.
    m_server->setReply("/app/profile", ScriptedReply::json(200, envelope(R"({"_id":"fresh","shop_name":"Fresh"})")));

    QStringList heard;
    Subscription subscription = m_account->listenAccount([&](const AccountModel &account) { heard << account.id; });
    QVERIFY(!awaitOutcome(m_account->getProfile()).error);
    // The first listener hears the stored account, then the fresh one.
    QTRY_COMPARE(heard, (QStringList{stored.id, "fresh"}));

    // A listener that comes later hears the stored account, then the latest fresh one.
    QStringList late;
    Subscription second = m_account->listenAccount([&](const AccountModel &account) { late << account.id; });
    QTRY_COMPARE(late.size(), 2);
    // Both entries are "fresh" because getProfile saved the fresh account over the stored one. The
    // late listener's stored read and the latest stream value are therefore the same account.
    QCOMPARE(late, (QStringList{"fresh", "fresh"}));
}

void TstDataServices::masterDataFetch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("expectedVersion");

    // An empty stored text means nothing is stored. With the server down, the stored version is
    // used if it is readable, otherwise the default MasterData. With the server up, its "9" wins.
    // A stored version that is a number 12 is unreadable, yet it does not stop the fetch.
    QTest::newRow("nothing stored, server down") << "" << false << MasterData().version;
    QTest::newRow("stored, server down") << R"({"version":"7","static_url":"http://s/","short_link":"http://l/"})"
                                         << false << "7";
    QTest::newRow("stored, server answers") << R"({"version":"7"})" << true << "9";
    QTest::newRow("unreadable stored, server answers") << R"({"version":12})" << true << "9";
    QTest::newRow("stored not an object, server down") << "[]" << false << MasterData().version;
}

void TstDataServices::masterDataFetch()
{
    QFETCH(QString, stored);
    QFETCH(bool, serverUp);
    QFETCH(QString, expectedVersion);
    if (!stored.isEmpty())
        QVERIFY(*awaitOutcome(m_prefs->setString("_master_data", stored)).value);
    m_server->setReply("/app/master-data",
                       ScriptedReply::json(200, envelope(R"({"version":"9","static_url":"http://x/static/"})")));
    // Stopping the server makes the fetch fail over to the stored or default data.
    if (!serverUp)
        m_server->stop();

    MasterDataService service(std::make_shared<MasterDataApi>(m_client), m_masterStore);
    const Outcome<MasterData> outcome = awaitOutcome(service.fetch());
    QVERIFY(!outcome.error);
    QCOMPARE(outcome.value->version, expectedVersion);
    // Every fetch publishes its result as the shared instant, whichever source it came from.
    QCOMPARE(MasterData::instant(), *outcome.value);
    // The store is checked only when the server answered; fallback cases leave it untouched.
    if (serverUp)
        QCOMPARE(m_masterStore->get(), std::optional(*outcome.value));
}

void TstDataServices::customerBodyDropsEmptyValues()
{
    // A default reply answers every path, so create and update both get it.
    m_server->setDefaultReply(ScriptedReply::json(
        200, envelope(R"({"_id":"new1","full_name":"Ann Lee","phone":"5035550199","points":10})")));
    CustomerService service(std::make_shared<CustomerApi>(m_client));
    Customer customer;
    customer.fullName = "Ann Lee";
    customer.phone = "5035550199";

    const Outcome<Customer> created = awaitOutcome(service.create(customer));
    QVERIFY(!created.error);
    QCOMPARE(created.value->id, QStringLiteral("new1"));
    QCOMPARE(created.value->points, qint64(10));
    const RecordedRequest request = m_server->requests().last();
    QCOMPARE(request.path, QByteArray("/app/add-customer"));
    const Json body = bodyOf(request);
    // The empty id and e-mail and the null birthday parts are left out. The zero counters and
    // false booleans are still sent.
    QCOMPARE(body, (Json{{"full_name", "Ann Lee"}, {"phone", "5035550199"}, {"points", 0}, {"ask", 0},
                         {"ask_email", 0}, {"first_time", false}, {"checked", false}}));

    // Once the id and e-mail are set, the update body carries both.
    customer.id = "new1";
    customer.email = "ann@example.com";
    QVERIFY(!awaitOutcome(service.update(customer)).error);
    QCOMPARE(m_server->requests().last().path, QByteArray("/app/update-customer"));
    QCOMPARE(bodyOf(m_server->requests().last()).value("_id", ""), "new1");
    QCOMPARE(bodyOf(m_server->requests().last()).value("email", ""), "ann@example.com");
}

void TstDataServices::checkinWithoutCustomerFails_data()
{
    QTest::addColumn<QByteArray>("body");
    // data null, absent or a list all fail the same way, because no customer can be mapped from
    // them.
    QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})");
    QTest::newRow("data absent") << QByteArray(R"({"success":true})");
    QTest::newRow("data a list") << QByteArray(R"({"success":true,"data":[]})");
}

void TstDataServices::checkinWithoutCustomerFails()
{
    QFETCH(QByteArray, body);
    m_server->setReply("/app/checkin", ScriptedReply::json(200, body));
    CheckinApi api(m_client);
    const Outcome<Customer> outcome = awaitOutcome(api.checkin("5035550111"));
    QCOMPARE(failureKind(outcome.error), QStringLiteral("ResponseMapperException"));
    QCOMPARE(textOf(outcome.error), QStringLiteral("Unable to map response!"));
    // The checkin request body holds only the phone.
    QCOMPARE(bodyOf(m_server->requests().last()), (Json{{"phone", "5035550111"}}));
}

void TstDataServices::failingSecureStoreReportsFalseAndWritesNothing()
{
    AuthLocalStore store(std::make_shared<FailingSecureStore>(), m_prefs);
    QVERIFY(*awaitOutcome(m_prefs->setString("username_login", "plain-user")).value);
    QVERIFY(*awaitOutcome(m_prefs->setString("password_login", "plain-pass")).value);

    // Both saves report false instead of throwing.
    QCOMPARE(*awaitOutcome(store.saveUserLogin("u", "p")).value, false);
    QCOMPARE(*awaitOutcome(store.saveAuthStatus(AuthStatus::authenticated("t"))).value, false);
    // The plain values are neither replaced nor removed.
    QCOMPARE(m_prefs->getString("username_login"), std::optional<QString>("plain-user"));
    // auth_status was never copied into the plain file as a fallback.
    QCOMPARE(m_prefs->getString("auth_status"), std::nullopt);

    // A failing secure read gives an empty login. It does not fall back to the plain values
    // written above.
    QCOMPARE(*awaitOutcome(store.getUserLogin()).value, (UserLogin{"", ""}));
    QCOMPARE(failureKind(awaitOutcome(store.getAuthStatus()).error), QStringLiteral("std::exception"));
    // Delete surfaces the error, so the outcome tests true.
    QVERIFY(awaitOutcome(store.deleteAuthStatus()));
}

// In a child process whose session bus leads nowhere (see main below).
void TstDataServices::unreachableSecretServiceFailsSaveWithoutHanging()
{
    // Runs this same binary in probe mode. Its session bus address points at a socket that does
    // not exist in the temporary folder, and DISPLAY is removed.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir->filePath("no-bus"));
    environment.remove("DISPLAY");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--probe-unreachable-secure-store", m_dir->path()});
    // A guard against a hang, not a speed check.
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    // These lines must match exactly what probeUnreachableSecureStore prints.
    QCOMPARE(output.trimmed().split('\n'),
             (QStringList{"saveUserLogin false", "saveAuthStatus false", "getUserLogin \"\" \"\""}));
    // Nothing fell back to the child's plain file.
    QSettings plain(m_dir->filePath("probe.ini"), QSettings::IniFormat);
    QCOMPARE(plain.allKeys(), QStringList());
}

void TstDataServices::dataFoldersNeverShareASecureStore()
{
    QTemporaryDir other;
    // The service name is built from the folder path with a "kestory-" prefix. The path is
    // normalised, so ".../sub/.." gives the same name, while a different folder gives a different
    // one.
    const QString mine = KeychainSecureStore::keychainServiceName(m_dir->path());
    QVERIFY(mine.startsWith("kestory-"));
    QCOMPARE(KeychainSecureStore::keychainServiceName(m_dir->path() + "/sub/.."), mine);
    QVERIFY(KeychainSecureStore::keychainServiceName(other.path()) != mine);

    KeychainSecureStore first(mine);
    KeychainSecureStore second(KeychainSecureStore::keychainServiceName(other.path()));
    // A value written under one name must not be visible under the other.
    QVERIFY(!awaitOutcome(first.write("auth_status", "first")));
    QCOMPARE(*awaitOutcome(second.read("auth_status")).value, std::nullopt);
    QCOMPARE(*awaitOutcome(first.read("auth_status")).value, std::optional<QString>("first"));
}

void TstDataServices::registryWiresTheLogoutGuard()
{
    // Starts from an empty registry, so only this test's registrations and configureDependencies
    // take effect.
    getIt().reset();
    getIt().registerSingleton<InAppUpdate>(std::make_shared<NoUpdate>());
    PlatformServices &platform = platformServices();
    const QString prefsPath = m_dir->filePath("registry.ini");
    // These hooks hand configureDependencies the test's preferences file, an empty PackageInfo and
    // the test's secure store.
    platform.openPreferences = [prefsPath]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
        co_return std::make_shared<SettingsPreferencesStore>(prefsPath);
    };
    platform.packageInfo = []() -> QCoro::Task<PackageInfo> { co_return PackageInfo{}; };
    platform.secureStore = m_secure;
    Configurations::setConfig({{"serverConfig", QVariantMap{{"baseUrl", m_server->url().toString()}}}});
    QVERIFY(!awaitOutcome(configureDependencies()));

    ServiceLocator &registry = getIt();
    const auto client = registry.get<ApiClient>();
    // The registered client appends "/app" to the configured base URL.
    QCOMPARE(client->baseAddress(), m_server->url().toString() + "/app");
    // The last interceptor must be AuthInterceptors.
    QVERIFY(dynamic_cast<AuthInterceptors *>(client->interceptors().back().get()));
    // Repeated gets must return the same instance, so each is registered once and shared.
    QCOMPARE(registry.get<AccountRepo>(), registry.get<AccountRepo>());
    QCOMPARE(registry.get<AuthRepo>(), registry.get<AuthRepo>());
    QCOMPARE(registry.get<AuthApi>(), registry.get<AuthApi>());

    // A 401 on "/profile" logs the kiosk out through the registered AuthRepo.
    const auto auth = registry.get<AuthRepo>();
    QList<AuthStatus> heard;
    Subscription subscription = auth->listenStatus([&](const AuthStatus &status) { heard << status; });
    m_server->setReply("/app/login", ScriptedReply::json(200, envelope(R"({"token":"tok-r"})")));
    // The profile request is answered with 401, which should trigger the logout guard.
    m_server->setReply("/app/profile", ScriptedReply::json(401, R"({"success":false,"message":"expired"})"));
    QVERIFY(*awaitOutcome(auth->login("rose", "pw")).value);
    QTRY_COMPARE(heard.size(), 1);

    const Outcome<AccountModel> profile = awaitOutcome(registry.get<AccountRepo>()->getProfile());
    QCOMPARE(textOf(profile.error), QStringLiteral("Exception: Get account fail, please try again!"));
    // The 401 leads to a published unauthenticated status, a cleared stored status and a logout
    // request.
    QTRY_COMPARE(heard.size(), 2);
    QVERIFY(heard.last().isUnauthenticated());
    drainBackgroundTasks();
    QCOMPARE(*awaitOutcome(registry.get<AuthLocalStore>()->getAuthStatus()).value, std::nullopt);
    QCOMPARE(m_server->requests().last().path, QByteArray("/app/logout"));
    // Resets again so the registry's objects do not outlive this test.
    getIt().reset();
}

// The child of unreachableSecretServiceFailsSaveWithoutHanging: the real store with no
// Secret Service to talk to.
static int probeUnreachableSecureStore(const QString &folder)
{
    // The preferences file is probe.ini, which the parent checks afterwards for leaked keys.
    auto prefs = std::make_shared<SettingsPreferencesStore>(QDir(folder).filePath("probe.ini"));
    AuthLocalStore store(std::make_shared<KeychainSecureStore>(KeychainSecureStore::keychainServiceName(folder)),
                         prefs);
    // Each result is dereferenced without checking for an error, so a save that threw would not
    // print its line.
    const bool login = *awaitOutcome(store.saveUserLogin("u", "p")).value;
    const bool status = *awaitOutcome(store.saveAuthStatus(AuthStatus::authenticated("t"))).value;
    const UserLogin saved = *awaitOutcome(store.getUserLogin()).value;
    // Prints one line per result in the exact form the parent compares.
    std::cout << "saveUserLogin " << (login ? "true" : "false") << "\n"
              << "saveAuthStatus " << (status ? "true" : "false") << "\n"
              << "getUserLogin \"" << saved.username.toStdString() << "\" \"" << saved.password.toStdString()
              << "\"\n";
    return 0;
}

// A hand-written main lets the probe flag be handled before QTest parses the arguments.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly one flag and one folder switch to probe mode; any other arguments run the tests.
    if (argc == 3 && qstrcmp(argv[1], "--probe-unreachable-secure-store") == 0)
        return probeUnreachableSecureStore(QString::fromLocal8Bit(argv[2]));
    TstDataServices test;
    // Sets the source path that QFINDTESTDATA uses to find the fixtures.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_data_services.moc"
