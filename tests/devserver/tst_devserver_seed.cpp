// Starting and stopping: a seed with a setting of the wrong kind stops the server before it
// listens, naming the key (so the kiosk is never served a setting in a form it would refuse);
// a stop signal that comes right after start-up is not lost.
#include "shop_server_fixture.h"

#include <QTest>

#include <signal.h>

class DevserverSeed : public QObject {
    Q_OBJECT

private slots:
    void badSeedsStopTheServer_data();
    void badSeedsStopTheServer();
    void stopsCleanlyRightAfterListening();
};

void DevserverSeed::badSeedsStopTheServer_data()
{
    QTest::addColumn<QByteArray>("shop"); // the members of the one shop, besides name and login
    QTest::addColumn<QString>("named");

    QTest::newRow("flag as boolean") << QByteArray(R"("reward_active": true)") << "reward_active";
    QTest::newRow("nested flag as text") << QByteArray(R"("intro_screen": {"status": "1"})") << "intro_screen.status";
    QTest::newRow("colour not hex") << QByteArray(R"("intro_screen": {"label_color": "pink"})")
                                    << "intro_screen.label_color";
    QTest::newRow("discount type 3") << QByteArray(R"("reward_config": [{"points": 10, "type": 3}])")
                                     << "reward_config[0].type";
    QTest::newRow("tier not an object") << QByteArray(R"("reward_config": [10])") << "reward_config[0]";
    QTest::newRow("banner list an object") << QByteArray(R"("app_sliders": {"title": "x"})") << "app_sliders";
    QTest::newRow("image path leaving its folder") << QByteArray(R"("shop_logo": {"_id": "a", "path": "../db"})")
                                                   << "shop_logo.path";
    QTest::newRow("rich text with a delete") << QByteArray(R"("policy": [{"delete": 3}])") << "policy";
    QTest::newRow("customer phone too short") << QByteArray(R"("customers": [{"phone": "555"}])")
                                              << "customers[0].phone";
    QTest::newRow("customer visit not a time") << QByteArray(R"("customers": [{"phone": "5550000001", "visits": ["yesterday"]}])")
                                               << "customers[0].visits";
}

void DevserverSeed::badSeedsStopTheServer()
{
    QFETCH(QByteArray, shop);
    QFETCH(QString, named);

    QTemporaryDir dir;
    const QByteArray seed = R"({"shops": [{"shop_name": "Bad Seed", "logins": [{"username": "u", "password": "password-1"}], )"
        + shop + "}]}";
    ShopServer server(dir.path());
    QVERIFY(!server.start(writeFile(dir.path(), "seed.json", seed)));
    QCOMPARE(server.stop(), 1);
    QVERIFY2(server.error().contains(named), qPrintable(server.error()));
}

void DevserverSeed::stopsCleanlyRightAfterListening()
{
    // SIGTERM while the server is still starting (just seeded, not yet listening): the
    // signal waits until the server listens, and then stops it.
    QTemporaryDir dir;
    const QString seed = writeFile(dir.path(), "seed.json",
                                   R"({"shops": [{"shop_name": "Quick", "logins": [{"username": "u", "password": "password-1"}]}]})");
    for (int i = 0; i < 3; ++i) {
        QProcess process;
        process.start(QStringLiteral(SHOP_SERVER_PATH),
                      {"--port", "0", "--db", QString("%1/shop%2.db").arg(dir.path()).arg(i), "--seed", seed});
        QVERIFY(process.waitForStarted(10000));
        // The seed is applied before the server binds its port.
        QByteArray log;
        while (!log.contains("created 1 shop") && process.waitForReadyRead(10000))
            log += process.readAllStandardError();
        QVERIFY2(log.contains("created 1 shop"), log.constData());
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        const bool finished = process.waitForFinished(10000);
        if (!finished)
            process.kill();
        QVERIFY2(finished, "the server kept running after SIGTERM");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().startsWith("listening on http://127.0.0.1:"));
    }
}

QTEST_GUILESS_MAIN(DevserverSeed)
#include "tst_devserver_seed.moc"
