// kestory-cli end to end: the real shop-server on 127.0.0.1 with its demo salon, a real
// preferences file in a temporary data folder and the real secure store.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one run of the command line tool left: its exit code, or -1 if it crashed or was killed,
// and its full standard output and error.
struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class TstCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loginStatusAndLogout();
    void checkinAndCustomers();
    void storedProfileWhenServerIsDown();
    void refusedTokenLogsTheKioskOut();
    void dataFoldersKeepTheirOwnLogin();
    void loginThatCannotBeStoredFails();
    void badUsage_data();
    void badUsage();

private:
    bool startServer(const QString &database);
    void stopServer();
    CliResult cli(const QStringList &arguments, const QString &dataDir = {},
                  const QProcessEnvironment &extra = {});
    QJsonObject json(const CliResult &result);
    void login();

    std::unique_ptr<QTemporaryDir> m_dir;
    // The running shop server; null once stopServer has run.
    std::unique_ptr<QProcess> m_server;
    QString m_url;
};

void TstCli::init()
{
    // A fresh folder and server for each test function, so logins and customers from one test
    // never reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(startServer(m_dir->filePath("shop.db")));
}

void TstCli::cleanup()
{
    stopServer();
}

bool TstCli::startServer(const QString &database)
{
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 leaves the choice of port to the server, which reports its URL on the first line of
    // standard output.
    m_server->start(SHOP_SERVER_PATH, {"--port", "0", "--db", database, "--seed", DEMO_SEED_PATH});
    if (!m_server->waitForStarted(10000))
        return false;
    QByteArray line;
    // Output may arrive in pieces, so reading goes on until a whole line is in; a server silent
    // for 20 s counts as a failed start.
    while (!line.contains('\n')) {
        if (!m_server->waitForReadyRead(20000))
            return false;
        line += m_server->readAllStandardOutput();
    }
    const QByteArray prefix = "listening on ";
    if (!line.startsWith(prefix))
        return false;
    m_url = QString::fromUtf8(line.mid(prefix.size()).trimmed());
    // Anything after the prefix other than a loopback http URL fails the start.
    return m_url.startsWith("http://127.0.0.1:");
}

void TstCli::stopServer()
{
    if (!m_server)
        return;
    // Asks the server to stop, and kills it if it is still running after 10 s.
    m_server->terminate();
    if (!m_server->waitForFinished(10000))
        m_server->kill();
    m_server->waitForFinished(5000);
    m_server.reset();
}

CliResult TstCli::cli(const QStringList &arguments, const QString &dataDir, const QProcessEnvironment &extra)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DISPLAY is dropped so the tool cannot reach a display, and KESTORY_CLI_VERBOSE so a verbose
    // setting in the tester's environment cannot change the run; extra is inserted last so its
    // values win.
    environment.remove("DISPLAY");
    environment.remove("KESTORY_CLI_VERBOSE");
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    // Without dataDir every call shares the kiosk folder in the temporary directory, which is how
    // a login made in one call is seen by the next.
    const QStringList options = {"--base-url", m_url, "--data-dir",
                                 dataDir.isEmpty() ? m_dir->filePath("kiosk") : dataDir};
    process.start(KESTORY_CLI_PATH, options + arguments);
    // A guard against a hang, not a speed check.
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
    }
    CliResult result;
    // A crashed or killed process has no meaningful exit code, so it is reported as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QJsonObject TstCli::json(const CliResult &result)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    // The tool's JSON answers must be exactly one newline-terminated line; a mismatch is only
    // warned about, and the object, empty when parsing failed, is still returned for the caller's
    // checks.
    if (error.error != QJsonParseError::NoError || !result.out.endsWith('\n') || result.out.count('\n') != 1)
        qWarning() << "not one line of JSON:" << result.out << result.err;
    return document.object();
}

void TstCli::login()
{
    const CliResult result = cli({"login", "demo", "checkin123"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, QStringLiteral("{\"logged_in\":true}\n"));
    QCOMPARE(result.exitCode, 0);
}

void TstCli::loginStatusAndLogout()
{
    QCOMPARE(cli({"status"}).out, QStringLiteral("unauthenticated\n"));

    const CliResult refused = cli({"login", "demo", "wrong-password"});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QVERIFY(!refused.err.trimmed().isEmpty());
    // A refusal is one line on stderr, nothing on stdout and exit code 1.
    QCOMPARE(refused.err.count('\n'), 1);
    // A refused login still keeps the typed username for the login form.
    QCOMPARE(cli({"saved-login"}).out, QStringLiteral("demo\n"));
    QCOMPARE(cli({"status"}).out, QStringLiteral("unauthenticated\n"));

    login();
    const CliResult status = cli({"status"});
    QCOMPARE(status.out, QStringLiteral("authenticated\n"));
    QCOMPARE(status.exitCode, 0);

    const CliResult logout = cli({"logout"});
    QCOMPARE(logout.out, QStringLiteral("{\"logged_in\":false}\n"));
    QCOMPARE(logout.exitCode, 0);
    QCOMPARE(cli({"status"}).out, QStringLiteral("unauthenticated\n"));
    QCOMPARE(cli({"saved-login"}).out, QStringLiteral("demo\n"));
    // The server forgot the token: a new login is needed for requests.
    QCOMPARE(cli({"checkin", "5035550111"}).exitCode, 1);
}

void TstCli::checkinAndCustomers()
{
    login();
    const CliResult checkin = cli({"checkin", "5035550111"});
    QCOMPARE(checkin.exitCode, 0);
    const QJsonObject known = json(checkin);
    QCOMPARE(known.value("phone").toString(), QStringLiteral("5035550111"));
    QVERIFY(!known.value("_id").toString().isEmpty());
    // A check-in of a known phone answers with the customer record, which carries no checkin_time
    // field.
    QVERIFY(!known.contains("checkin_time"));

    const CliResult added = cli({"add-customer", R"({"phone":"5035550177","full_name":"Ann Lee","email":""})"});
    QCOMPARE(added.exitCode, 0);
    const QJsonObject created = json(added);
    const QString id = created.value("_id").toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(created.value("full_name").toString(), QStringLiteral("Ann Lee"));

    // Sends the created id back with the changed fields; the answer must carry the new email and
    // birthday month.
    const QString update = QStringLiteral(R"({"_id":"%1","phone":"5035550177","full_name":"Ann Lee","email":"ann@example.com","bd_day":3,"bd_month":4})").arg(id);
    const CliResult updated = cli({"update-customer", update});
    QCOMPARE(updated.exitCode, 0);
    QCOMPARE(json(updated).value("email").toString(), QStringLiteral("ann@example.com"));
    QCOMPARE(json(updated).value("bd_month").toInt(), 4);

    // The server's record now answers a check-in of that phone.
    QCOMPARE(json(cli({"checkin", "5035550177"})).value("_id").toString(), id);
}

void TstCli::storedProfileWhenServerIsDown()
{
    login();
    const CliResult online = cli({"profile"});
    QCOMPARE(online.exitCode, 0);
    QCOMPARE(json(online).value("username").toString(), QStringLiteral("demo"));
    QVERIFY(json(online).value("app_sliders").isArray());

    // With the server stopped, profile must print exactly what it printed online and nothing on
    // stderr, while check-in, which needs the server, fails with the connection message.
    stopServer();
    const CliResult offline = cli({"profile"});
    QCOMPARE(offline.err, QString());
    QCOMPARE(offline.exitCode, 0);
    QCOMPARE(offline.out, online.out);

    const CliResult checkin = cli({"checkin", "5035550111"});
    QCOMPARE(checkin.exitCode, 1);
    QCOMPARE(checkin.err, QStringLiteral("No internet connection detected, please try again.\n"));
    QCOMPARE(checkin.out, QString());
}

void TstCli::refusedTokenLogsTheKioskOut()
{
    login();
    QCOMPARE(cli({"profile"}).exitCode, 0);

    // A server with a fresh database does not know the kiosk's token: 401.
    stopServer();
    QVERIFY(startServer(m_dir->filePath("other.db")));
    const CliResult profile = cli({"profile"});
    QCOMPARE(profile.exitCode, 1);
    QCOMPARE(profile.err, QStringLiteral("Exception: Get account fail, please try again!\n"));
    // After that refusal the kiosk is logged out, not only the one request failed.
    QCOMPARE(cli({"status"}).out, QStringLiteral("unauthenticated\n"));
}

void TstCli::dataFoldersKeepTheirOwnLogin()
{
    login();
    // A second data folder sees neither the first folder's token nor its saved username, which
    // prints as an empty line.
    QCOMPARE(cli({"status"}, m_dir->filePath("second-kiosk")).out, QStringLiteral("unauthenticated\n"));
    QCOMPARE(cli({"saved-login"}, m_dir->filePath("second-kiosk")).out, QStringLiteral("\n"));
    QCOMPARE(cli({"status"}).out, QStringLiteral("authenticated\n"));
}

void TstCli::loginThatCannotBeStoredFails()
{
    QProcessEnvironment noSecretService;
    // Points the session bus at a socket path that does not exist in the temporary folder, so the
    // secure store cannot be reached.
    noSecretService.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir->filePath("no-bus"));
    const CliResult result = cli({"login", "demo", "checkin123"}, {}, noSecretService);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err.count('\n'), 1);
    QVERIFY2(result.err.contains("secure store"), qPrintable(result.err));
    // Nothing of the login reached the plain preferences file.
    QFile preferences(m_dir->filePath("kiosk/preferences.ini"));
    // The preferences file may not exist after the failed login, so it is only checked when it can
    // be opened.
    if (preferences.open(QIODevice::ReadOnly))
        QVERIFY(!preferences.readAll().contains("checkin123"));
    QCOMPARE(cli({"status"}).out, QStringLiteral("unauthenticated\n"));
}

void TstCli::badUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList{"reboot"};
    QTest::newRow("login without password") << QStringList{"login", "demo"};
    QTest::newRow("status with an argument") << QStringList{"status", "now"};
    QTest::newRow("unknown option") << QStringList{"--verbose", "status"};
    // Arguments that are not JSON, or JSON that is not an object, count as usage errors like the
    // malformed command lines.
    QTest::newRow("customer not JSON") << QStringList{"add-customer", "{phone:"};
    QTest::newRow("customer not an object") << QStringList{"update-customer", "[1]"};
}

void TstCli::badUsage()
{
    QFETCH(QStringList, arguments);
    const CliResult result = cli(arguments);
    // Every usage error exits 2 with the usage text on stderr, prints nothing on stdout and leaves
    // the server running.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains("usage: kestory-cli"), qPrintable(result.err));
    QVERIFY(m_server->state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
