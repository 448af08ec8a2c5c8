// Typed map reads, the configuration loader and the deployment settings.
#include "config/config.h"
#include "config/configurations/configurations.h"
#include "config/deployment_settings.h"
#include "config/map_ext.h"
#include "env.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapReads_data();
    void mapReads();
    void loading_data();
    void loading();
    void productionLoadsItsBaseAddress();
    void deploymentSettings_data();
    void deploymentSettings();
};

// Each row pairs a stored value with whether getString, getBool and getMap should return one. The
// expected columns show that the reads are strict about type: the double 1.0 matches none of the
// three getters, and the text "true" is read only as text, never as a boolean.
void TstConfig::mapReads_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("asText");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<bool>("asMap");

    QTest::newRow("missing key") << QVariant() << false << false << false;
    QTest::newRow("null") << QVariant::fromValue(nullptr) << false << false << false;
    QTest::newRow("text") << QVariant(QStringLiteral("x")) << true << false << false;
    QTest::newRow("boolean") << QVariant(true) << false << true << false;
    QTest::newRow("map") << QVariant(QVariantMap{{"a", 1}}) << false << false << true;
    QTest::newRow("number is none of them") << QVariant(1.0) << false << false << false;
    QTest::newRow("text 'true' is not a boolean") << QVariant(QStringLiteral("true")) << true << false << false;
}

// Runs once per row of mapReads_data, always under the single key "key", so every getter sees the
// same entry.
void TstConfig::mapReads()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, asText);
    QFETCH(bool, asBool);
    QFETCH(bool, asMap);
    QVariantMap map;
    // An invalid QVariant marks the "missing key" row, so nothing is inserted for it. The "null"
    // row does store an entry, a null variant. Both rows expect every getter to give no value.
    if (stored.isValid())
        map.insert(QStringLiteral("key"), stored);

    // All three getters are checked on every row, so a row also proves that the other two getters
    // decline the value.
    QCOMPARE(MapExt::getString(map, "key").has_value(), asText);
    QCOMPARE(MapExt::getBool(map, "key").has_value(), asBool);
    QCOMPARE(MapExt::getMap(map, "key").has_value(), asMap);
    // The contents are read only when a value is expected; dereferencing an empty optional would
    // be undefined.
    if (asText)
        QCOMPARE(*MapExt::getString(map, "key"), stored.toString());
    if (asMap)
        QCOMPARE(*MapExt::getMap(map, "key"), stored.toMap());
}

// Each row is a whole environment map passed to Configurations::setConfig, with the baseUrl,
// appName and lightConfig it should produce. Missing or wrong-typed entries are expected to come
// back as "" or an empty map. They do not keep the value from the earlier load.
void TstConfig::loading_data()
{
    QTest::addColumn<QVariantMap>("environment");
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QVariantMap>("lightConfig");

    const QVariantMap server{{"type", "kestory"}, {"baseUrl", "https://shop.example"}};
    QTest::newRow("complete") << QVariantMap{{"appName", "Salon"}, {"serverConfig", server},
                                             {"lightConfig", QVariantMap{{"primary", "ff0000"}}}}
                              << "https://shop.example" << "Salon" << QVariantMap{{"primary", "ff0000"}};
    // A plain-text appConfig is skipped, while the appName and serverConfig next to it still load.
    QTest::newRow("appConfig as a text is ignored")
        << QVariantMap{{"appConfig", "lib/config/config_en.json"}, {"appName", "Salon"}, {"serverConfig", server}}
        << "https://shop.example" << "Salon" << QVariantMap();
    // baseUrl comes only from the "baseUrl" text inside the serverConfig map. A serverConfig
    // without it, a number such as 8080 or a serverConfig given as text all yield "".
    QTest::newRow("serverConfig without baseUrl")
        << QVariantMap{{"serverConfig", QVariantMap{{"type", "kestory"}}}} << "" << "" << QVariantMap();
    QTest::newRow("baseUrl of the wrong type")
        << QVariantMap{{"serverConfig", QVariantMap{{"baseUrl", 8080}}}} << "" << "" << QVariantMap();
    QTest::newRow("serverConfig as a text") << QVariantMap{{"serverConfig", "https://shop.example"}} << "" << ""
                                            << QVariantMap();
    QTest::newRow("appName holding a number") << QVariantMap{{"appName", 12.0}} << "" << "" << QVariantMap();
    QTest::newRow("lightConfig as a list")
        << QVariantMap{{"lightConfig", QVariantList{1}}} << "" << "" << QVariantMap();
    QTest::newRow("empty map") << QVariantMap() << "" << "" << QVariantMap();
}

void TstConfig::loading()
{
    QFETCH(QVariantMap, environment);
    QFETCH(QString, baseUrl);
    QFETCH(QString, appName);
    QFETCH(QVariantMap, lightConfig);
    // A full load first, so that every field has to be replaced by the next one.
    Configurations::setConfig({{"appName", "Before"},
                               {"serverConfig", QVariantMap{{"baseUrl", "https://before.example"}}},
                               {"lightConfig", QVariantMap{{"x", 1}}},
                               {"darkConfig", QVariantMap{{"x", 1}}}});

    // Because the first load filled every field, any field that this load does not replace would
    // show the "Before" values and fail the comparisons.
    Configurations::setConfig(environment);

    QCOMPARE(Configurations::baseUrl(), baseUrl);
    // Config::baseUrl is the same text as a QUrl. The next line checks that an empty text gives an
    // empty URL rather than an invalid one.
    QCOMPARE(Config::baseUrl(), QUrl(baseUrl));
    QCOMPARE(Config::baseUrl().isEmpty(), baseUrl.isEmpty());
    QCOMPARE(Configurations::appName(), appName);
    QCOMPARE(Configurations::lightConfig(), lightConfig);
    // No row sets darkConfig, so this shows that it is cleared on every reload.
    QCOMPARE(Configurations::darkConfig(), QVariantMap());
}

void TstConfig::productionLoadsItsBaseAddress()
{
    Configurations::setConfig(production());
    QCOMPARE(Configurations::appName(), QStringLiteral("Tamsel Checkin"));
    QCOMPARE(Configurations::baseUrl(), DeploymentSettings::current().baseUrl);
    QCOMPARE(Configurations::serverConfig().value("type").toString(), QStringLiteral("kestory"));
    // An https scheme is required unless KESTORY_BASE_URL is set. The deploymentSettings rows show
    // that this variable overrides the address.
    QVERIFY(Config::baseUrl().scheme() == QLatin1String("https") || qEnvironmentVariableIsSet("KESTORY_BASE_URL"));
}

// builtIn is loaded from a folder that has no settings file, so its fields are the built-in
// defaults that most rows compare against. In "environment wins", the file says port 9000 and the
// environment says 9100, and 9100 is expected. staticUrl stays built-in there, so it is not
// derived from baseUrl. In "wrong types are ignored", each field falls back on its own. In "broken
// file", the truncated JSON drops the whole file.
void TstConfig::deploymentSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("environmentBaseUrl");
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QString>("staticUrl");
    QTest::addColumn<QString>("productionProject");

    const DeploymentSettings builtIn = DeploymentSettings::load(QStringLiteral("/nonexistent"));
    QTest::newRow("no file") << QByteArray() << QString() << builtIn.baseUrl << builtIn.staticUrl
                             << builtIn.firebaseProduction.projectId;
    QTest::newRow("file values")
        << QByteArray(R"({"baseUrl": "http://127.0.0.1:9000", "staticUrl": "http://127.0.0.1:9000/static/",
                         "firebase": {"production": {"projectId": "salon-prod"}}})")
        << QString() << "http://127.0.0.1:9000" << "http://127.0.0.1:9000/static/" << "salon-prod";
    QTest::newRow("environment wins over the file")
        << QByteArray(R"({"baseUrl": "http://127.0.0.1:9000"})") << "http://127.0.0.1:9100"
        << "http://127.0.0.1:9100" << builtIn.staticUrl << builtIn.firebaseProduction.projectId;
    QTest::newRow("wrong types are ignored")
        << QByteArray(R"({"baseUrl": 9000, "staticUrl": null, "firebase": []})") << QString()
        << builtIn.baseUrl << builtIn.staticUrl << builtIn.firebaseProduction.projectId;
    QTest::newRow("broken file is ignored") << QByteArray("{\"baseUrl\": ") << QString() << builtIn.baseUrl
                                            << builtIn.staticUrl << builtIn.firebaseProduction.projectId;
}

void TstConfig::deploymentSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, environmentBaseUrl);
    QFETCH(QString, baseUrl);
    QFETCH(QString, staticUrl);
    QFETCH(QString, productionProject);
    QTemporaryDir folder;
    // The "no file" row writes nothing, so load finds no kestory.json in the folder.
    if (!file.isEmpty()) {
        QFile settings(folder.filePath("kestory.json"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(file);
    }
    // Both variables are cleared first, so a value from the test runner's own environment cannot
    // leak into any row.
    qunsetenv("KESTORY_BASE_URL");
    qunsetenv("KESTORY_STATIC_URL");
    if (!environmentBaseUrl.isEmpty())
        qputenv("KESTORY_BASE_URL", environmentBaseUrl.toUtf8());

    const DeploymentSettings settings = DeploymentSettings::load(folder.path());
    // It is unset again right after loading, so later rows and test functions see no leftover
    // override.
    qunsetenv("KESTORY_BASE_URL");

    QCOMPARE(settings.baseUrl, baseUrl);
    QCOMPARE(settings.staticUrl, staticUrl);
    QCOMPARE(settings.firebaseProduction.projectId, productionProject);
}

QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
