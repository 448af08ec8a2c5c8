// The demo salon that scripts/run-demo starts: its seed loads, the demo login works, every
// setting the kiosk shows is there, and its pictures are served where the account says.
#include "shop_server_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

class DevserverDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void demoLoginOpensTheDemoSalon();
    void richTextsAreDeltaDocuments();
    void everyPictureIsServedUnderTheStaticBase();
    void demoCustomersCanCheckInAndRegister();
    void qtClientCanSignInAndOut();

private:
    QTemporaryDir m_dir;
    ShopServer *m_server = nullptr;
    QString m_token;
    QJsonObject m_account;
};

// The seed and media paths are build-time settings; the token and profile fetched here are shared
// by the following tests.
void DevserverDemo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_server = new ShopServer(m_dir.path());
    QVERIFY2(m_server->start(QStringLiteral(DEMO_SEED_PATH), QStringLiteral(DEMO_MEDIA_PATH)),
             qPrintable(m_server->error()));
    m_token = m_server->login("demo", "checkin123");
    QVERIFY(!m_token.isEmpty());
    const HttpReply profile = m_server->get("/app/profile", m_token);
    QCOMPARE(profile.status, 200);
    m_account = profile.data();
}

void DevserverDemo::cleanupTestCase()
{
    QCOMPARE(m_server->stop(), 0);
    delete m_server;
}

void DevserverDemo::demoLoginOpensTheDemoSalon()
{
    QVERIFY(!m_account.value("shop_name").toString().isEmpty());
    QVERIFY(!m_account.value("shop_address").toString().isEmpty());
    // The shop phone must be exactly 10 characters.
    QCOMPARE(m_account.value("shop_phone").toString().size(), 10);
    QCOMPARE(m_account.value("username").toString(), "demo");
    QCOMPARE(m_account.value("app_sliders").toArray().size(), 3);
    QCOMPARE(m_account.value("reward_active"), QJsonValue(1));
    const QJsonArray tiers = m_account.value("reward_config").toArray();
    QCOMPARE(tiers.size(), 4);
    // Starting from 0 means the first tier needs a positive point count and each later tier must
    // exceed the one before.
    int previous = 0;
    for (const QJsonValue &tier : tiers) {
        const int points = tier.toObject().value("points").toInt();
        QVERIFY2(points > previous, "tiers rise in points");
        previous = points;
        QVERIFY(tier.toObject().value("type").toInt() >= 0 && tier.toObject().value("type").toInt() <= 2);
    }
    const QJsonObject setting = m_account.value("app_setting").toObject();
    QCOMPARE(setting.value("active_birthday_popup"), QJsonValue(1));
    QCOMPARE(m_account.value("intro_screen").toObject().value("status"), QJsonValue(1));
    // A wrong password must yield no token.
    QCOMPARE(m_server->login("demo", "checkin124"), QString());
}

void DevserverDemo::richTextsAreDeltaDocuments()
{
    // The policy, the birthday popup and each slider title are JSON text holding a Delta document.
    QStringList texts{m_account.value("policy").toString(),
                      m_account.value("app_setting").toObject().value("birthday_popup").toString()};
    for (const QJsonValue &banner : m_account.value("app_sliders").toArray())
        texts << banner.toObject().value("title").toString();
    for (const QString &text : texts) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // The failure message shows the offending text.
        QVERIFY2(error.error == QJsonParseError::NoError && document.isArray(), qPrintable(text));
        QVERIFY(!document.array().isEmpty());
        // Every op must insert text, so an embed such as an image op fails the test.
        for (const QJsonValue &op : document.array())
            QVERIFY2(op.toObject().value("insert").isString(), qPrintable(text));
        // A Delta document ends with a line break.
        QVERIFY(document.array().last().toObject().value("insert").toString().endsWith('\n'));
    }
}

void DevserverDemo::everyPictureIsServedUnderTheStaticBase()
{
    // The image address below is appended directly to static_url, so it must end with '/'.
    const QString staticUrl = m_server->get("/app/master-data", m_token).data().value("static_url").toString();
    QList<QJsonObject> images{m_account.value("shop_logo").toObject()};
    for (const QJsonValue &banner : m_account.value("app_sliders").toArray())
        images << banner.toObject().value("background").toObject();
    for (const QJsonObject &image : images) {
        QVERIFY(!image.value("_id").toString().isEmpty());
        QVERIFY(!image.value("path").toString().isEmpty());
        // The kiosk's address of an image: the static base, "upload/", the id, "/", the path.
        const QUrl url(staticUrl + "upload/" + image.value("_id").toString() + "/" + image.value("path").toString());
        // The static base must point at this test server, not some other host or port.
        QCOMPARE(url.port(), int(m_server->port()));
        // Only the encoded path is sent, through the raw client, so the server sees the same
        // percent-encoding the URL carries.
        const HttpReply reply = m_server->get(url.path(QUrl::FullyEncoded).toUtf8());
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.headers.value("content-type"), QByteArray("image/png"));
        // The eight-byte PNG signature.
        QVERIFY(reply.body.startsWith("\x89PNG\r\n\x1a\n"));
    }
}

void DevserverDemo::demoCustomersCanCheckInAndRegister()
{
    // A phone the demo seed does not know is reported as a first-time visitor.
    const QJsonObject stranger = m_server->post("/app/checkin", {{"phone", "5035559876"}}, m_token, "-480").data();
    QCOMPARE(stranger.value("first_time"), QJsonValue(true));
    const QJsonObject created =
        m_server->post("/app/add-customer", {{"full_name", "Demo Guest"}, {"phone", "5035559876"}}, m_token, "-480")
            .data();
    QVERIFY(!created.value("_id").toString().isEmpty());
    QVERIFY(created.value("points").toInt() > 0);
    // Sent without a time-zone header, since postRequest omits it when none is given.
    const QJsonObject updated = m_server
                                    ->post("/app/update-customer",
                                           {{"_id", created.value("_id")}, {"bd_day", 9}, {"bd_month", 7},
                                            {"email", "guest@mail.example"}},
                                           m_token)
                                    .data();
    QCOMPARE(updated.value("bd_month"), QJsonValue(7));
    QCOMPARE(updated.value("email").toString(), "guest@mail.example");
}

// The kiosk talks through QNetworkAccessManager: a login and a logout without a body, as it
// sends them, work.
void DevserverDemo::qtClientCanSignInAndOut()
{
    QNetworkAccessManager manager;
    // Without a proxy, loopback requests cannot be sent through a system proxy setting.
    manager.setProxy(QNetworkProxy::NoProxy);
    const QString base = m_server->baseUrl() + "/app";
    // A null body pointer sends a GET, any non-null one a POST, even when the body is empty.
    // Returns the status, 0 when no HTTP reply came, and the parsed envelope.
    auto call = [&manager, &base](const QString &path, const QByteArray &token, const QByteArray *body) {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("time-zone", "-300");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        QNetworkReply *reply = body ? manager.post(request, *body) : manager.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // The reply may already be finished before the spy was attached, in which case its signal
        // was missed and waiting is skipped.
        if (!reply->isFinished())
            done.wait(30000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return qMakePair(status, envelope);
    };

    const QByteArray credentials = R"({"username":"demo","password":"checkin123"})";
    const auto login = call("/login", {}, &credentials);
    QCOMPARE(login.first, 200);
    const QByteArray token = login.second.value("data").toObject().value("token").toString().toUtf8();
    QVERIFY(!token.isEmpty());
    QCOMPARE(call("/profile", token, nullptr).first, 200);
    const QByteArray empty;
    // The logout is a POST with an empty body, so the server must accept Content-Length 0 with a
    // JSON content type.
    const auto logout = call("/logout", token, &empty);
    QCOMPARE(logout.first, 200);
    QCOMPARE(logout.second.value("success").toBool(), true);
    // After logout the same token must be refused with 401.
    QCOMPARE(call("/profile", token, nullptr).first, 401);
}

QTEST_GUILESS_MAIN(DevserverDemo)
#include "tst_devserver_demo.moc"
