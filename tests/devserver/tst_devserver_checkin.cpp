// The check-in day rule in the shop's own time zone, check-ins that race each other, and
// what survives a restart of the server.
#include "shop_server_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// Matches the seed's points_per_visit; every expected point total is built from it.
constexpr int kPointsPerVisit = 10;
constexpr qint64 kHourMs = 3600 * 1000;

// A shop whose customers 5551000000..5551000009 each visited once, two hours before `now`.
QByteArray seed(qint64 now)
{
    QJsonArray customers;
    for (int i = 0; i < 10; ++i) {
        customers.append(QJsonObject{{"phone", QString("555100000%1").arg(i)},
                                     {"full_name", QString("Customer %1").arg(i)},
                                     {"points", 50},
                                     {"visits", QJsonArray{isoUtc(now - 2 * kHourMs)}}});
    }
    customers.append(QJsonObject{{"phone", "5552000000"}, {"full_name", "Never Seen"}, {"points", 0}});
    const QJsonObject shop{{"shop_name", "Day Rule Nails"},
                           {"points_per_visit", kPointsPerVisit},
                           {"logins", QJsonArray{QJsonObject{{"username", "day"}, {"password", "day-pass-1"}}}},
                           {"customers", customers}};
    return QJsonDocument(QJsonObject{{"shops", QJsonArray{shop}}}).toJson();
}

// The "time-zone" header (minutes east of UTC, within ±12 h) under which the shop's clock
// reads `localMinutes` past midnight at the moment `utcMs`.
QByteArray offsetShowing(int localMinutes, qint64 utcMs)
{
    // Worked example: at 10:00 UTC utcMinutes is 600 and a local 12:00 (720) gives offset 120; a
    // local 00:20 (20) at 23:00 UTC (1380) gives -1360, which wraps to 80. The result lies in
    // [-720, 720).
    const int utcMinutes = int((utcMs / 60000) % 1440);
    int offset = localMinutes - utcMinutes;
    if (offset >= 720)
        offset -= 1440;
    if (offset < -720)
        offset += 1440;
    return QByteArray::number(offset);
}

} // namespace

class DevserverCheckin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void alreadyCheckedInFollowsTheShopsDay_data();
    void alreadyCheckedInFollowsTheShopsDay();
    void badTimeZoneHeaderIsRefused_data();
    void badTimeZoneHeaderIsRefused();
    void simultaneousCheckinsAwardPointsOnce();
    void simultaneousRegistrationsCreateOneCustomer();
    void visitsCustomersAndTokensSurviveARestart();

private:
    QTemporaryDir m_dir;
    ShopServer *m_server = nullptr;
    QString m_token;
    qint64 m_seededAt = 0;
};

void DevserverCheckin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_seededAt = QDateTime::currentMSecsSinceEpoch();
    m_server = new ShopServer(m_dir.path());
    QVERIFY2(m_server->start(writeFile(m_dir.path(), "seed.json", seed(m_seededAt))), qPrintable(m_server->error()));
    m_token = m_server->login("day", "day-pass-1");
    QVERIFY(!m_token.isEmpty());
}

void DevserverCheckin::cleanupTestCase()
{
    QCOMPARE(m_server->stop(), 0);
    delete m_server;
}

void DevserverCheckin::alreadyCheckedInFollowsTheShopsDay_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("localNowMinutes"); // the shop's clock now; the visit was 2 h earlier
    QTest::addColumn<bool>("checked");

    // Each row uses its own customer, because a row that records a visit would change the result
    // of a later row for the same phone.
    QTest::newRow("visit this morning, now noon") << "5551000000" << 12 * 60 << true;
    QTest::newRow("visit 21:30, now 23:30") << "5551000001" << 23 * 60 + 30 << true;
    QTest::newRow("visit 02:15, now 04:15") << "5551000002" << 4 * 60 + 15 << true;
    // A local 01:00 puts the visit made two hours earlier at 23:00 on the previous day, so
    // check-in records a new visit.
    QTest::newRow("visit 23:00 yesterday, now 01:00") << "5551000003" << 60 << false;
    QTest::newRow("visit 22:20 yesterday, now 00:20") << "5551000004" << 20 << false;
    QTest::newRow("visit 23:45 yesterday, now 01:45") << "5551000005" << 60 + 45 << false;
}

void DevserverCheckin::alreadyCheckedInFollowsTheShopsDay()
{
    QFETCH(QString, phone);
    QFETCH(int, localNowMinutes);
    QFETCH(bool, checked);

    // The offset is taken from the current time, so the shop's clock shows localNowMinutes when
    // the request arrives; the seeded visit is two hours plus the time since seeding earlier.
    const QByteArray offset = offsetShowing(localNowMinutes, QDateTime::currentMSecsSinceEpoch());
    const HttpReply reply = m_server->post("/app/checkin", {{"phone", phone}}, m_token, offset);
    QCOMPARE(reply.status, 200);
    const QJsonObject customer = reply.data();
    QCOMPARE(customer.value("phone").toString(), phone);
    // true means the customer already visited on the shop's current day under this offset.
    QCOMPARE(customer.value("checked"), QJsonValue(checked));
    if (checked) {
        // The earlier visit's time, in UTC, and no points for today.
        const QDateTime at = QDateTime::fromString(customer.value("checkin_time").toString(), Qt::ISODateWithMs);
        QCOMPARE(at.offsetFromUtc(), 0);
        // The seed wrote the visit time with milliseconds, so the reply must give back exactly
        // that instant.
        QCOMPARE(at.toMSecsSinceEpoch(), m_seededAt - 2 * kHourMs);
        QCOMPARE(customer.value("points"), QJsonValue(50));
    } else {
        QCOMPARE(customer.value("points"), QJsonValue(50 + kPointsPerVisit));
        // The visit just made now counts as today's under the same clock.
        const QJsonObject again = m_server->post("/app/checkin", {{"phone", phone}}, m_token, offset).data();
        QCOMPARE(again.value("checked"), QJsonValue(true));
        QCOMPARE(again.value("points"), QJsonValue(50 + kPointsPerVisit));
        const qint64 at =
            QDateTime::fromString(again.value("checkin_time").toString(), Qt::ISODateWithMs).toMSecsSinceEpoch();
        // A visit time newer than a minute before seeding tells the new visit apart from the
        // seeded one two hours earlier.
        QVERIFY(at > m_seededAt - 60000);
    }
}

void DevserverCheckin::badTimeZoneHeaderIsRefused_data()
{
    QTest::addColumn<QByteArray>("offset");
    QTest::newRow("words") << QByteArray("Europe/Paris");
    QTest::newRow("a day or more") << QByteArray("1440");
    // Three kinds of refused value: not a number, an offset of a day or more, and a non-integer.
    QTest::newRow("fraction") << QByteArray("5.5");
}

void DevserverCheckin::badTimeZoneHeaderIsRefused()
{
    QFETCH(QByteArray, offset);
    // Every row uses customer 5551000009; the follow-up check-in at noon falls on the same day as
    // the seeded visit, adds no points, and so leaves the customer unchanged for the next row.
    const HttpReply reply = m_server->post("/app/checkin", {{"phone", "5551000009"}}, m_token, offset);
    QCOMPARE(reply.status, 400);
    // Default true, so a reply missing "success" fails this comparison.
    QCOMPARE(reply.envelope().value("success").toBool(true), false);
    // Nothing was recorded: the customer is still at the seeded points.
    const QJsonObject customer =
        m_server->post("/app/checkin", {{"phone", "5551000009"}}, m_token, offsetShowing(12 * 60, QDateTime::currentMSecsSinceEpoch())).data();
    QCOMPARE(customer.value("points"), QJsonValue(50));
}

void DevserverCheckin::simultaneousCheckinsAwardPointsOnce()
{
    // Sixteen identical UTC check-ins for the customer with no visits, sent on separate
    // connections at once.
    const QList<RawRequest> requests(16, ShopServer::postRequest("/app/checkin", {{"phone", "5552000000"}}, m_token, "0"));
    const QList<HttpReply> replies = m_server->sendAll(requests);
    int recorded = 0;
    for (const HttpReply &reply : replies) {
        QCOMPARE(reply.status, 200);
        const QJsonObject customer = reply.data();
        if (!customer.value("checked").toBool())
            ++recorded;
        // The replies that did not record a visit must still show the points of the one that did.
        QCOMPARE(customer.value("points"), QJsonValue(kPointsPerVisit));
    }
    QCOMPARE(recorded, 1);
    // A later check-in confirms the stored total is still one award.
    const QJsonObject after = m_server->post("/app/checkin", {{"phone", "5552000000"}}, m_token, "0").data();
    QCOMPARE(after.value("points"), QJsonValue(kPointsPerVisit));
}

void DevserverCheckin::simultaneousRegistrationsCreateOneCustomer()
{
    const QJsonObject body{{"full_name", "Twin Kiosks"}, {"phone", "5553000000"}};
    // Eight simultaneous registrations of the same phone must all succeed and name the same
    // customer.
    const QList<HttpReply> replies =
        m_server->sendAll(QList<RawRequest>(8, ShopServer::postRequest("/app/add-customer", body, m_token, "0")));
    QSet<QString> ids;
    for (const HttpReply &reply : replies) {
        QCOMPARE(reply.status, 200);
        ids.insert(reply.data().value("_id").toString());
        // A new customer starts with one visit's points.
        QCOMPARE(reply.data().value("points"), QJsonValue(kPointsPerVisit));
    }
    QCOMPARE(ids.size(), 1);
    // Without this, eight replies lacking an _id would collapse to one empty id and pass.
    QVERIFY(!ids.values().first().isEmpty());
}

void DevserverCheckin::visitsCustomersAndTokensSurviveARestart()
{
    QTemporaryDir dir;
    // A separate server and folder so that stopping and restarting does not touch the shared
    // server; the server is destroyed before the folder, so its process is gone before the files
    // are removed.
    ShopServer server(dir.path());
    const QString seedPath = writeFile(dir.path(), "seed.json", seed(QDateTime::currentMSecsSinceEpoch()));
    QVERIFY2(server.start(seedPath), qPrintable(server.error()));
    const QString token = server.login("day", "day-pass-1");
    QVERIFY(!token.isEmpty());

    // before and after bracket the recorded visit so its stored time can be checked after the
    // restart.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QJsonObject visit = server.post("/app/checkin", {{"phone", "5552000000"}}, token, "0").data();
    QCOMPARE(visit.value("checked"), QJsonValue(false));
    const QJsonObject created =
        server.post("/app/add-customer", {{"full_name", "Kept"}, {"phone", "5554000000"}}, token, "0").data();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    // An exit code of 0 shows the server shut down normally on SIGTERM.
    QCOMPARE(server.stop(), 0);
    // Password hashes and customers' details are not for other users of the machine.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Group and other read bits on the database file must both be clear.
    QCOMPARE(QFile::permissions(dir.filePath("shop.db")) & others, QFileDevice::Permissions());

    // Started again with the same seed: the seed is not applied a second time.
    QVERIFY2(server.start(seedPath), qPrintable(server.error()));
    // The token issued before the restart is still accepted.
    QCOMPARE(server.get("/app/profile", token).status, 200);
    const QJsonObject again = server.post("/app/checkin", {{"phone", "5552000000"}}, token, "0").data();
    // Had the seed been applied again, this customer would be back to 0 points with no visit and
    // would not show as checked.
    QCOMPARE(again.value("checked"), QJsonValue(true));
    QCOMPARE(again.value("points"), QJsonValue(kPointsPerVisit));
    const qint64 at =
        QDateTime::fromString(again.value("checkin_time").toString(), Qt::ISODateWithMs).toMSecsSinceEpoch();
    QVERIFY(at >= before && at <= after);
    const QJsonObject kept = server.post("/app/checkin", {{"phone", "5554000000"}}, token, "0").data();
    // The customer registered before the restart keeps its id and name.
    QCOMPARE(kept.value("_id"), created.value("_id"));
    QCOMPARE(kept.value("full_name").toString(), "Kept");
    QCOMPARE(server.stop(), 0);
}

QTEST_GUILESS_MAIN(DevserverCheckin)
#include "tst_devserver_checkin.moc"
