/*
 * Decodes JSON into the app's record types and writes them back, checking the key order of the
 * written JSON, the text form, equality after a round trip and which inputs fail with which error.
 * The shared MasterData instance is global state: imageUrl replaces it, and cleanup resets it
 * after every test function so later tests see the defaults. AuthStatus is a tagged union chosen
 * by its runtimeType key, and its tests also cover the when dispatch, copyWith, hashing and the
 * trip through QVariant.
 */
#include "config/deployment_settings.h"
#include "domain/models/app_update/app_update.h"
#include "domain/models/auth_status/auth_status.h"
#include "domain/models/image_model/image_model.h"
#include "domain/models/json_value.h"
#include "domain/models/master_data/master_data.h"

#include <QTest>
#include <QVariant>

// The authentication status, the update notice, the master data and image addresses.
class TstRecords : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void authStatusRoundTrip_data();
    void authStatusRoundTrip();
    void authStatusUnknownVariantFails_data();
    void authStatusUnknownVariantFails();
    void authStatusTokenMustBeText_data();
    void authStatusTokenMustBeText();
    void authStatusWhenAndEquality();
    void appUpdate_data();
    void appUpdate();
    void masterDataDefaultsComeFromTheDeployment();
    void masterDataRoundTrip();
    void imageUrl_data();
    void imageUrl();
};

// Turns the record's JSON into bytes so the written key order and number format can be compared
// exactly against a literal.
static QByteArray dump(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

void TstRecords::cleanup()
{
    // Resetting the global instance to a default MasterData keeps the staticUrl that imageUrl sets
    // from reaching masterDataDefaultsComeFromTheDeployment.
    MasterData::setInstant(MasterData());
}

void TstRecords::authStatusRoundTrip_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");

    QTest::newRow("unknown") << QByteArray(R"({"runtimeType":"unknown"})")
                             << QByteArray(R"({"runtimeType":"unknown"})") << "AuthStatus.unknown()";
    // The order of the input keys does not matter; the writer puts token before runtimeType.
    QTest::newRow("authenticated, keys in any order")
        << QByteArray(R"({"runtimeType":"authenticated","token":"t0k"})")
        << QByteArray(R"({"token":"t0k","runtimeType":"authenticated"})")
        << "AuthStatus.authenticated(token: t0k)";
    // A token on a variant that has none is dropped, both in the decoded value and in the written
    // JSON, and its type goes unchecked since 5 is not text.
    QTest::newRow("unauthenticated ignores a token")
        << QByteArray(R"({"runtimeType":"unauthenticated","token":5})")
        << QByteArray(R"({"runtimeType":"unauthenticated"})") << "AuthStatus.unauthenticated()";
}

void TstRecords::authStatusRoundTrip()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    const AuthStatus status = AuthStatus::fromJson(JsonValue::parse(input));
    QCOMPARE(dump(status.toJson()), written);
    QCOMPARE(status.toString(), text);
    // Decoding the written JSON again must give an equal status, so toJson and fromJson stay
    // inverse.
    QCOMPARE(AuthStatus::fromJson(status.toJson()), status);
}

void TstRecords::authStatusUnknownVariantFails_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("token as variant") << QByteArray(R"({"runtimeType":"token","token":"x"})")
                                      << R"(Invalid union type "token"!)";
    QTest::newRow("wrong case") << QByteArray(R"({"runtimeType":"Authenticated"})")
                                << R"(Invalid union type "Authenticated"!)";
    // A missing key is reported the same as an explicit null.
    QTest::newRow("missing") << QByteArray(R"({"token":"x"})") << R"(Invalid union type "null"!)";
    QTest::newRow("null") << QByteArray(R"({"runtimeType":null})") << R"(Invalid union type "null"!)";
    // A non-string value appears in its JSON form, here 1.
    QTest::newRow("number") << QByteArray(R"({"runtimeType":1})") << R"(Invalid union type "1"!)";
    // With 200 nested arrays the message shortens the value to [...] instead of printing it whole;
    // the parser has to accept this depth for the row to reach the decoder.
    QTest::newRow("deeply nested value")
        << QByteArray(R"({"runtimeType":)") + QByteArray(200, '[') + QByteArray(200, ']') + "}"
        << R"(Invalid union type "[...]"!)";
}

void TstRecords::authStatusUnknownVariantFails()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    try {
        AuthStatus::fromJson(JsonValue::parse(input));
        // Reaching QFAIL means decoding returned normally; any exception other than
        // JsonKeyDecodeError escapes the catch and fails the test as well.
        QFAIL("decoding did not fail");
    } catch (const JsonKeyDecodeError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
        // Besides its message, the error carries the key and the class name as separate fields.
        QCOMPARE(QByteArray::fromStdString(error.key()), QByteArray("runtimeType"));
        QCOMPARE(QByteArray::fromStdString(error.className()), QByteArray("AuthStatus"));
    }
}

void TstRecords::authStatusTokenMustBeText_data()
{
    QTest::addColumn<QByteArray>("input");
    // An authenticated status needs a text token: a missing, null or numeric token fails with
    // JsonDecodeError, and so does a top-level value that is not an object.
    QTest::newRow("missing token") << QByteArray(R"({"runtimeType":"authenticated"})");
    QTest::newRow("null token") << QByteArray(R"({"runtimeType":"authenticated","token":null})");
    QTest::newRow("number token") << QByteArray(R"({"runtimeType":"authenticated","token":12})");
    QTest::newRow("not an object") << QByteArray(R"("authenticated")");
}

void TstRecords::authStatusTokenMustBeText()
{
    QFETCH(QByteArray, input);
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, AuthStatus::fromJson(JsonValue::parse(input)));
}

void TstRecords::authStatusWhenAndEquality()
{
    const auto describe = [](const AuthStatus &status) {
        // when takes one handler per variant, in the order unknown, authenticated,
        // unauthenticated; only the authenticated handler receives the token.
        return status.when([] { return QStringLiteral("?"); },
                           [](const QString &token) { return QStringLiteral("in:") + token; },
                           [] { return QStringLiteral("out"); });
    };
    // A default-constructed AuthStatus is the unknown variant.
    QCOMPARE(describe(AuthStatus()), QStringLiteral("?"));
    QCOMPARE(describe(AuthStatus::authenticated("abc")), QStringLiteral("in:abc"));
    QCOMPARE(describe(AuthStatus::unauthenticated()), QStringLiteral("out"));

    QCOMPARE(AuthStatus::authenticated("a"), AuthStatus::authenticated("a"));
    QCOMPARE(qHash(AuthStatus::authenticated("a")), qHash(AuthStatus::authenticated("a")));
    QVERIFY(!(AuthStatus::authenticated("a") == AuthStatus::authenticated("b")));
    QVERIFY(!(AuthStatus::unknown() == AuthStatus::unauthenticated()));
    // The two variants without data must also hash differently, not only compare unequal.
    QVERIFY(qHash(AuthStatus::unknown()) != qHash(AuthStatus::unauthenticated()));
    QCOMPARE(AuthStatus::authenticated("a").copyWith(QStringLiteral("b")), AuthStatus::authenticated("b"));
    // copyWith on a variant without a token returns it unchanged.
    QCOMPARE(AuthStatus::unauthenticated().copyWith(QStringLiteral("b")), AuthStatus::unauthenticated());
    // The QVariant round trip needs AuthStatus registered as a meta-type.
    QCOMPARE(QVariant::fromValue(AuthStatus::authenticated("a")).value<AuthStatus>(),
             AuthStatus::authenticated("a"));
}

void TstRecords::appUpdate_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");

    // Absent keys take defaults: empty texts and 1 for both versions; the minimum version is
    // written under the key minimum_version.
    QTest::newRow("empty takes the defaults")
        << QByteArray("{}") << QByteArray(R"({"title":"","content":"","version":1,"minimum_version":1})")
        << "AppUpdate(title: , content: , version: 1, minimumVersion: 1)";
    // Fractional versions are cut toward zero, not rounded: 12.2 becomes 12 and 3.9 becomes 3.
    QTest::newRow("versions truncated")
        << QByteArray(R"({"minimum_version":3.9,"version":12.2,"content":"Bug fixes","title":"New"})")
        << QByteArray(R"({"title":"New","content":"Bug fixes","version":12,"minimum_version":3})")
        << "AppUpdate(title: New, content: Bug fixes, version: 12, minimumVersion: 3)";
}

void TstRecords::appUpdate()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    const AppUpdate update = AppUpdate::fromJson(JsonValue::parse(input));
    QCOMPARE(dump(update.toJson()), written);
    QCOMPARE(update.toString(), text);
    QCOMPARE(AppUpdate::fromJson(update.toJson()), update);
    // A version given as text fails instead of being converted.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, AppUpdate::fromJson(JsonValue::parse(R"({"version":"2"})")));
}

void TstRecords::masterDataDefaultsComeFromTheDeployment()
{
    // An empty object gives version 0.1 and the deployment's static URL.
    const MasterData defaults = MasterData::fromJson(Json::object());
    QCOMPARE(defaults.version, QStringLiteral("0.1"));
    QCOMPARE(defaults.staticUrl, DeploymentSettings::current().staticUrl);
    // The trailing slash matters because imageUrl's expected addresses join the base and upload/
    // with no slash of their own.
    QVERIFY(defaults.staticUrl.endsWith(u'/'));
    // With no setInstant so far in this test, the shared instance equals the decoded defaults;
    // this relies on cleanup having reset it.
    QCOMPARE(MasterData::instant(), defaults);
}

void TstRecords::masterDataRoundTrip()
{
    const MasterData data = MasterData::fromJson(JsonValue::parse(QByteArray(
        R"({"short_link":"https://s.example/","static_url":"https://files.example/","version":"2.1"})")));
    // The writer's order is version, static_url, short_link, whatever the input order.
    const QByteArray written =
        R"({"version":"2.1","static_url":"https://files.example/","short_link":"https://s.example/"})";
    QCOMPARE(dump(data.toJson()), written);
    QCOMPARE(data.toString(), QStringLiteral("MasterData(version: 2.1, staticUrl: https://files.example/, "
                                             "shortLink: https://s.example/)"));
    QCOMPARE(MasterData::fromJson(data.toJson()), data);
    // A non-text static_url fails with JsonDecodeError.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, MasterData::fromJson(JsonValue::parse(R"({"static_url":1})")));
}

void TstRecords::imageUrl_data()
{
    QTest::addColumn<QString>("staticUrl");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("network");

    QTest::newRow("id and path") << "https://files.example/" << "a1" << "logo.png"
                                 << "https://files.example/upload/a1/logo.png" << true;
    // An empty id or an empty path gives an empty URL and no provider.
    QTest::newRow("no path") << "https://files.example/" << "a1" << "" << "" << false;
    QTest::newRow("no id") << "https://files.example/" << "" << "logo.png" << "" << false;
    // A non-network base still builds the URL from base, upload/, id and path, but yields no
    // provider.
    QTest::newRow("non-network base") << "file:///srv/" << "a1" << "logo.png"
                                      << "file:///srv/upload/a1/logo.png" << false;
}

void TstRecords::imageUrl()
{
    QFETCH(QString, staticUrl);
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(QString, url);
    QFETCH(bool, network);
    // copyWith replaces only staticUrl; ImageModel takes its base from the shared instance, so it
    // is set before the image is built and read.
    MasterData::setInstant(MasterData().copyWith({.staticUrl = staticUrl}));
    const ImageModel image{id, path};
    QCOMPARE(image.url(), url);
    QCOMPARE(image.provider().has_value(), network);
    if (network)
        QCOMPARE(image.provider()->toString(), url);
}

QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
