/*
 * Checks AccountModel's JSON reading and writing against fixture files and inline JSON: the key
 * order of the written form, round trips, defaults for absent or null keys, lenient readings of
 * numbers, images and colours, which wrong types throw, error texts, very deep nesting, equality
 * and hashing, text forms and the choice of reward tier. Each data-driven case pairs a _data
 * function that fills rows with a test function that fetches one row per run.
 */
#include "domain/models/account_model/account_model.h"
#include "domain/models/json_value.h"

#include <QFile>
#include <QTest>

// The shop account and the settings records it carries.
class TstAccountModel : public QObject
{
    Q_OBJECT

private slots:
    void fullAccountIsWrittenInItsKeyOrder();
    void writtenAccountReadsBackEqual_data();
    void writtenAccountReadsBackEqual();
    void emptyAccountTakesTheDefaults();
    void lenientValues_data();
    void lenientValues();
    void wrongTypesFail_data();
    void wrongTypesFail();
    void unsupportedDiscountTypeNamesTheValue_data();
    void unsupportedDiscountTypeNamesTheValue();
    void deeplyNestedValuesNeverCrash_data();
    void deeplyNestedValuesNeverCrash();
    void equalityAndHashCoverNestedRecords();
    void textForms();
    void currentReward_data();
    void currentReward();
};

// No case can go on without its fixture, so a missing file ends the whole run instead of failing
// one case.
static Json readFixture(const QString &name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("fixtures/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return JsonValue::parse(file.readAll());
}

static AccountModel decode(const QByteArray &json)
{
    return AccountModel::fromJson(JsonValue::parse(json));
}

void TstAccountModel::fullAccountIsWrittenInItsKeyOrder()
{
    const AccountModel account = AccountModel::fromJson(readFixture("account_full.json"));
    // Comparing the dumped text rather than the Json values makes key order part of the check, and
    // a mismatch shows as readable text.
    QCOMPARE(QByteArray::fromStdString(account.toJson().dump(2)),
             QByteArray::fromStdString(readFixture("account_full_written.json").dump(2)));
}

void TstAccountModel::writtenAccountReadsBackEqual_data()
{
    QTest::addColumn<QByteArray>("input");
    QFile file(QFINDTESTDATA("fixtures/account_full.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTest::newRow("full account") << file.readAll();
    QTest::newRow("empty account") << QByteArray("{}");
    QTest::newRow("label colour unreadable, background colour absent")
        << QByteArray(R"({"intro_screen":{"label_color":"xyz","type_color":"[]"}})");
    QTest::newRow("logo given as a text id") << QByteArray(R"({"shop_logo":"abc"})");
}

void TstAccountModel::writtenAccountReadsBackEqual()
{
    QFETCH(QByteArray, input);
    const AccountModel account = decode(input);
    // The model goes through written text and is parsed again, so the check covers the serialized
    // form and not only the in-memory Json.
    const AccountModel back = AccountModel::fromJson(JsonValue::parse(account.toJson().dump()));
    QCOMPARE(back, account);
    // Equal models must also hash equal.
    QCOMPARE(qHash(back), qHash(account));
}

void TstAccountModel::emptyAccountTakesTheDefaults()
{
    const AccountModel account = decode("{}");
    QCOMPARE(account.introScreen.label, QStringLiteral("TAP TO CHECKIN"));
    QCOMPARE(account.introScreen.imageType, QStringLiteral("nails"));
    QVERIFY(account.introScreen.status);
    // The colour fields of an empty account are expected to hold values, which is why they are
    // dereferenced here.
    QCOMPARE(account.introScreen.labelColor->rgba(), 0xFFFFFFFFu);
    QCOMPARE(account.introScreen.backgroundColor->rgba(), 0xFFFC9D64u);
    QVERIFY(account.introScreen.autoPlay());
    QVERIFY(!account.introScreen.hasVideoPlay());
    // Comparing with default-constructed records ties the defaults fromJson fills in to those of
    // the constructors.
    QCOMPARE(account.introScreen, IntroSetting());
    QVERIFY(account.appSetting.activeBirthdayPopup);
    QVERIFY(!account.appSetting.hidePoints);
    QCOMPARE(account.appSetting, AppSetting());
    QVERIFY(!account.reward.status);
    QVERIFY(account.homeScreen.banners.isEmpty());
    QCOMPARE(account, AccountModel());
    // Null stands for absent everywhere.
    QCOMPARE(decode(R"({"intro_screen":null,"app_setting":null,"app_sliders":null,"reward_config":null,)"
                    R"("shop_logo":null,"app_bg_color":null,"shop_name":null})"),
             AccountModel());
}

void TstAccountModel::lenientValues_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // A numeric flag of 1 reads as true.
    QTest::newRow("reward_active 1") << QByteArray(R"({"reward_active":1})") << "reward.status" << "true";
    // Going by these rows, 2 reads as false while 1.0 reads as true.
    QTest::newRow("hide_points 2") << QByteArray(R"({"app_setting":{"hide_points":2}})") << "hidePoints" << "false";
    QTest::newRow("hide_points 1.0") << QByteArray(R"({"app_setting":{"hide_points":1.0}})") << "hidePoints" << "true";
    QTest::newRow("logo as a text") << QByteArray(R"({"shop_logo":"abc"})") << "shopLogo" << "ImageModel(id: abc, path: )";
    // A logo of an unexpected type such as a number decodes to an empty image, unlike an object
    // with a numeric id, which wrongTypesFail expects to throw.
    QTest::newRow("logo as a number") << QByteArray(R"({"shop_logo":5})") << "shopLogo" << "ImageModel(id: , path: )";
    QTest::newRow("label colour of three digits")
        << QByteArray(R"({"intro_screen":{"label_color":"#fff"}})") << "labelColor" << "Color(0x00000fff)";
    QTest::newRow("label colour six digits")
        << QByteArray(R"({"intro_screen":{"label_color":"ffffff"}})") << "labelColor" << "Color(0xffffffff)";
    // An unreadable colour decodes to null rather than throwing.
    QTest::newRow("label colour unreadable")
        << QByteArray(R"({"intro_screen":{"label_color":"xyz"}})") << "labelColor" << "null";
    QTest::newRow("banner that is not an object")
        << QByteArray(R"({"app_sliders":[7]})") << "banners"
        << "[BannerSlider(background: null, title: , titleColor: null, content: , contentColor: null, foreground: null)]";
    // A whole-valued double is accepted where the integer discount type is read.
    QTest::newRow("discount type 1.0 is money")
        << QByteArray(R"({"reward_config":[{"type":1.0}]})") << "configs"
        << "[RewardConfig(points: 0, discount: 0, type: DiscountType.money, discountLabel: , expiration: 0, status: true)]";
}

void TstAccountModel::lenientValues()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const AccountModel account = decode(input);
    // Each field is turned into text so one string column can hold expectations of different
    // types; the last branch covers "configs".
    QString actual;
    if (field == u"reward.status")
        actual = account.reward.status ? "true" : "false";
    else if (field == u"hidePoints")
        actual = account.appSetting.hidePoints ? "true" : "false";
    else if (field == u"shopLogo")
        actual = account.shopLogo.toString() + (account.shopLogo.url().isEmpty() ? "" : " with url");
    else if (field == u"labelColor")
        actual = JsonValue::show(account.introScreen.labelColor);
    else if (field == u"banners")
        actual = showList(account.homeScreen.banners, [](const BannerSlider &b) { return b.toString(); });
    else
        actual = showList(account.reward.configs, [](const RewardConfig &c) { return c.toString(); });
    QCOMPARE(actual, expected);
}

void TstAccountModel::wrongTypesFail_data()
{
    QTest::addColumn<QByteArray>("input");

    // A boolean is refused where a numeric flag is read, although 1 is accepted.
    QTest::newRow("reward_active true") << QByteArray(R"({"reward_active":true})");
    QTest::newRow("shop_name number") << QByteArray(R"({"shop_name":1})");
    QTest::newRow("intro_screen text") << QByteArray(R"({"intro_screen":"on"})");
    QTest::newRow("intro label number") << QByteArray(R"({"intro_screen":{"label":1}})");
    QTest::newRow("intro status boolean") << QByteArray(R"({"intro_screen":{"status":true}})");
    // type_color holds JSON inside a string: text that does not parse, or an element that is not a
    // list, fails.
    QTest::newRow("intro type_color not JSON") << QByteArray(R"({"intro_screen":{"type_color":"[[#f00]]"}})");
    QTest::newRow("intro type_color element not a list") << QByteArray(R"({"intro_screen":{"type_color":"[1]"}})");
    QTest::newRow("app_setting list") << QByteArray(R"({"app_setting":[]})");
    QTest::newRow("app_setting audio text") << QByteArray(R"({"app_setting":{"audio":"2"}})");
    QTest::newRow("app_sliders object") << QByteArray(R"({"app_sliders":{"title":"x"}})");
    QTest::newRow("banner background text") << QByteArray(R"({"app_sliders":[{"background":"b1"}]})");
    QTest::newRow("banner title number") << QByteArray(R"({"app_sliders":[{"title":3}]})");
    QTest::newRow("reward_config object") << QByteArray(R"({"reward_config":{"points":1}})");
    QTest::newRow("reward_config element number") << QByteArray(R"({"reward_config":[1]})");
    QTest::newRow("tier points text") << QByteArray(R"({"reward_config":[{"points":"100"}]})");
    QTest::newRow("tier status boolean") << QByteArray(R"({"reward_config":[{"status":false}]})");
    QTest::newRow("logo object with numeric id") << QByteArray(R"({"shop_logo":{"_id":1}})");
    // The account itself has to be an object.
    QTest::newRow("account is a list") << QByteArray("[]");
}

void TstAccountModel::wrongTypesFail()
{
    QFETCH(QByteArray, input);
    // Every row has to throw JsonDecodeError or a type derived from it.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, decode(input));
}

void TstAccountModel::unsupportedDiscountTypeNamesTheValue_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("3") << QByteArray("3") << "`3` is not one of the supported values: 0, 1, 2";
    QTest::newRow("-1") << QByteArray("-1") << "`-1` is not one of the supported values: 0, 1, 2";
    QTest::newRow("1.5") << QByteArray("1.5") << "`1.5` is not one of the supported values: 0, 1, 2";
    QTest::newRow("text") << QByteArray(R"("money")") << "`money` is not one of the supported values: 0, 1, 2";
    QTest::newRow("boolean") << QByteArray("true") << "`true` is not one of the supported values: 0, 1, 2";
}

void TstAccountModel::unsupportedDiscountTypeNamesTheValue()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, message);
    try {
        // Builds, for example, {"reward_active":1,"reward_config":[{"points":1},{"type":3}]}, so
        // the bad type sits in the second tier, after a valid one.
        decode(R"({"reward_active":1,"reward_config":[{"points":1},{"type":)" + type + "}]}");
        QFAIL("decoding did not fail");
    } catch (const JsonKeyDecodeError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
        // The error names just the innermost key, not its path.
        QCOMPARE(QByteArray::fromStdString(error.key()), QByteArray("type"));
    }
}

// A list nested depth levels deep, built without recursion (the text parser would refuse it,
// but a caller may hand the decoder any value).
static Json deepList(int depth)
{
    // Depth 1 is a single empty list and each round wraps it once more, so depth 3 gives [[[]]].
    Json value = Json::array();
    for (int i = 1; i < depth; ++i) {
        Json outer = Json::array();
        // Moving hands over the growing inner value rather than copying it on each round.
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

void TstAccountModel::deeplyNestedValuesNeverCrash_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("decodes");
    // Places where any value is skipped or tolerated must decode; places that need a typed value
    // must throw.
    QTest::newRow("unknown key") << "extra" << true;
    QTest::newRow("image reference") << "shop_logo" << true;
    QTest::newRow("banner element") << "app_sliders[]" << true;
    QTest::newRow("settings object") << "intro_screen" << false;
    QTest::newRow("text") << "shop_name" << false;
    QTest::newRow("reward tier") << "reward_config[]" << false;
    QTest::newRow("discount type") << "reward_config[].type" << false;
}

void TstAccountModel::deeplyNestedValuesNeverCrash()
{
    QFETCH(QString, place);
    QFETCH(bool, decodes);
    Json account = Json::object();
    Json deep = deepList(100000);
    // ".type" puts the deep list in the first reward tier, "[]" makes it the only element of a
    // list under that key, and any other place is a key of the account itself.
    if (place.endsWith(u".type")) {
        Json tier = Json::object();
        tier["type"] = std::move(deep);
        account["reward_config"] = Json::array();
        account["reward_config"].push_back(std::move(tier));
    } else if (place.endsWith(u"[]")) {
        // chopped(2) removes the trailing "[]" to leave the key.
        const std::string key = place.chopped(2).toStdString();
        account[key] = Json::array();
        account[key].push_back(std::move(deep));
    } else {
        account[place.toStdString()] = std::move(deep);
    }
    try {
        // Each row accepts only its own outcome; a decode that should have thrown fails at the
        // QVERIFY below.
        AccountModel::fromJson(account);
        QVERIFY(decodes);
    } catch (const JsonDecodeError &error) {
        QVERIFY2(!decodes, error.what());
        // The message has to stay under 300 characters, so it cannot carry the deep value written
        // out in full.
        QVERIFY(std::string_view(error.what()).size() < 300);
    }
}

void TstAccountModel::equalityAndHashCoverNestedRecords()
{
    const AccountModel account = AccountModel::fromJson(readFixture("account_full.json"));
    QCOMPARE(AccountModel::fromJson(readFixture("account_full.json")), account);

    HomeSetting home = account.homeScreen;
    // Each edit changes one field deep inside a nested record and leaves the rest equal.
    home.banners[2] = home.banners[2].copyWith({.contentColor = QColor::fromRgba(0xFF000000)});
    IntroSetting intro = account.introScreen;
    ImageColorList colors = *intro.imageColors;
    // Empties one inner colour list, two levels into the optional list of lists.
    colors[0][1] = QList<QColor>{};
    Reward reward = account.reward;
    reward.configs[1] = reward.configs[1].copyWith({.status = true});

    // Each copy differs from the account in a single nested field, and both == and qHash must
    // notice the change.
    for (const AccountModel &changed : {account.copyWith({.homeScreen = home}),
                                        account.copyWith({.introScreen = intro.copyWith({.imageColors = colors})}),
                                        account.copyWith({.reward = reward}),
                                        account.copyWith({.shopLogo = account.shopLogo.copyWith({.path = "x.png"})}),
                                        account.copyWith({.appSetting = account.appSetting.copyWith({.audio = 3})})}) {
        QVERIFY(!(changed == account));
        QVERIFY(qHash(changed) != qHash(account));
    }
}

void TstAccountModel::textForms()
{
    // The text form of a default IntroSetting, also reused below inside the account's text.
    QCOMPARE(IntroSetting().toString(),
             QStringLiteral("IntroSetting(status: true, label: TAP TO CHECKIN, labelColor: Color(0xffffffff), "
                            "labelFonts: null, backgroundColor: Color(0xfffc9d64), imageType: nails, "
                            "imageColors: null, hideShopInfo: false, isCustom: false, backgroundVideo: , "
                            "background: ImageModel(id: , path: ), title: )"));
    // A discount type of 0 is expected to show as DiscountType.percent in the text below.
    const AccountModel account = decode(
        R"({"_id":"a1","shop_name":"Rose","app_bg_color":"ffffff","app_setting":{"audio":1},)"
        R"("reward_active":1,"reward_config":[{"points":100,"discount":10,"type":0}]})");
    QCOMPARE(account.toString(),
             QStringLiteral("AccountModel(id: a1, email: , username: , shopName: Rose, shopAddress: , "
                            "shopPhone: , policy: , shopLogo: ImageModel(id: , path: ), introScreen: ")
                 + IntroSetting().toString()
                 + QStringLiteral(", homeScreen: HomeSetting(backgroundColor: Color(0xffffffff), "
                                  "background: ImageModel(id: , path: ), banners: []), appSetting: "
                                  "AppSetting(id: , audio: 1, activeBirthdayPopup: true, birthdayPopup: , "
                                  "hidePoints: false), reward: Reward(status: true, configs: [RewardConfig("
                                  "points: 100, discount: 10, type: DiscountType.percent, discountLabel: , "
                                  "expiration: 0, status: true)]))"));
}

void TstAccountModel::currentReward_data()
{
    QTest::addColumn<QByteArray>("reward");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<qint64>("tierPoints");

    // Tiers in order: 300, 100 turned off by status 0, 200 without a discount, and 200 with
    // discount 9.
    const QByteArray tiers = R"("reward_config":[{"points":300},{"points":100,"status":0},{"points":200},{"points":200,"discount":9}])";
    // At 50 points the active tiers above the balance are 300, 200 and 200; the lowest is 200, the
    // first of the pair.
    QTest::newRow("next active tier above the balance") << "{\"reward_active\":1," + tiers + "}" << qint64(50) << qint64(200);
    // At 150 the same tiers remain above the balance, so 200 is again expected.
    QTest::newRow("equal points keep their order") << "{\"reward_active\":1," + tiers + "}" << qint64(150) << qint64(200);
    // No active tier lies above 900, so the highest one, 300, is expected.
    QTest::newRow("past every tier gives the top tier") << "{\"reward_active\":1," + tiers + "}" << qint64(900) << qint64(300);
    // With the programme off no tier is given, even though tiers exist.
    QTest::newRow("programme off") << "{\"reward_active\":0," + tiers + "}" << qint64(50) << qint64(-1);
    QTest::newRow("no tiers") << QByteArray(R"({"reward_active":1})") << qint64(50) << qint64(-1);
}

void TstAccountModel::currentReward()
{
    QFETCH(QByteArray, reward);
    QFETCH(qint64, points);
    QFETCH(qint64, tierPoints);
    const auto tier = decode(reward).currentReward(points);
    // -1 stands for no tier.
    QCOMPARE(tier ? tier->points : -1, tierPoints);
    // The discount tells the two 200-point tiers apart: the one listed first has no discount key
    // and so reads 0.
    if (tier && tierPoints == 200)
        QCOMPARE(tier->discount, 0); // the first of the two 200-point tiers
}

QTEST_GUILESS_MAIN(TstAccountModel)
#include "tst_account_model.moc"
