// The answer envelope, field validation errors, the converters and the time-zone stamp,
// without a network.

#include "domain/api/api_converters.h"
#include "api_failure.h"
#include "domain/api/app_interceptors.h"
#include "domain/api/base_response.h"
#include "coro_outcome.h"
#include "domain/api/field_validate_error.h"

#include <QtTest>

#include <ctime>

// Json::parse throws on malformed text; every input in this file is valid JSON.
static Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// An answer that has already arrived with status 200.
static QCoro::Task<ApiResponse> answered(Json body)
{
    // Completes at once with status 200, so the converters are tested on envelope decoding alone.
    co_return ApiResponse{200, std::move(body)};
}

// A record decoded the way the domain records are: an absent name is "", a name that is not
// text fails.
struct Pet
{
    QString name;
    static Pet fromJson(const Json &json)
    {
        const auto it = json.find("name");
        // An absent name gives a default Pet with an empty name; only a name that is present and
        // not text throws.
        if (it == json.end())
            return Pet{};
        if (!it->is_string())
            throw JsonDecodeError("Pet: name is not a text");
        return Pet{QString::fromStdString(it->get<std::string>())};
    }
};

// Decodes envelopes and field errors and runs the converters and the request interceptor directly,
// without a server.
class ApiEnvelopeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void envelopeDecoding_data();
    void envelopeDecoding();
    void dataConverterRunsOnAbsentData();
    void envelopeEquality();
    void fieldValidateErrorDecoding_data();
    void fieldValidateErrorDecoding();
    void fieldErrorTexts_data();
    void fieldErrorTexts();
    void groupsKeepFirstAppearanceOrder();
    void requestDataRemovesEmptyEntries_data();
    void requestDataRemovesEmptyEntries();
    void converters_data();
    void converters();
    void timeZoneHeader_data();
    void timeZoneHeader();
};

void ApiEnvelopeTest::envelopeDecoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");

    // Rows with decodes false must throw JsonDecodeError. An absent or null success reads as
    // false, a message that is a number, boolean or object becomes a generic text, and a list
    // message is read as field errors.
    QTest::newRow("empty object") << QByteArray("{}") << true << false << "";
    QTest::newRow("null success and message")
        << QByteArray(R"({"success": null, "message": null})") << true << false << "";
    QTest::newRow("text message")
        << QByteArray(R"({"success": true, "message": "Saved"})") << true << true << "Saved";
    QTest::newRow("number message")
        << QByteArray(R"({"message": 5})") << true << false << "An error message has occurred!";
    QTest::newRow("boolean message")
        << QByteArray(R"({"message": false})") << true << false << "An error message has occurred!";
    QTest::newRow("object message")
        << QByteArray(R"({"message": {"text": "x"}})") << true << false
        << "An error message has occurred!";
    // Only the object element is decoded; 3, "text" and null are skipped, leaving a single field
    // error whose text is "email: is invalid".
    QTest::newRow("list message skips non-objects")
        << QByteArray(R"({"message": [3, "text", {"param": "email", "msg": "is invalid"}, null]})")
        << true << false << "email: is invalid";
    QTest::newRow("empty list message") << QByteArray(R"({"message": []})") << true << false << "";
    // A missing param reads as empty, so the joined text starts with ": ".
    QTest::newRow("field error without param")
        << QByteArray(R"({"message": [{"msg": "is wrong"}]})") << true << false << ": is wrong";
    // A success of a non-boolean type other than null fails decoding instead of being turned into
    // a boolean.
    QTest::newRow("number success") << QByteArray(R"({"success": 1})") << false << false << "";
    QTest::newRow("text success") << QByteArray(R"({"success": "true"})") << false << false << "";
    QTest::newRow("field error with a number")
        << QByteArray(R"({"message": [{"param": "age", "msg": 3}]})") << false << false << "";
}

void ApiEnvelopeTest::envelopeDecoding()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QFETCH(bool, success);
    QFETCH(QString, error);

    if (!decodes) {
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, BaseResponse<Json>::fromJson(parse(json), defaultMapper));
        return;
    }
    const auto envelope = BaseResponse<Json>::fromJson(parse(json), defaultMapper);
    QCOMPARE(envelope.success(), success);
    QCOMPARE(envelope.error(), error);
}

// The data converter runs exactly once even though the envelope has no "data" key, and is given
// null; "list" is kept as raw JSON without passing through it.
void ApiEnvelopeTest::dataConverterRunsOnAbsentData()
{
    QList<Json> seen;
    const auto envelope = BaseResponse<int>::fromJson(
        parse(R"({"success": true, "list": [1, {"a": null}]})"), [&](const Json &data) {
            seen.append(data);
            return 7;
        });

    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().is_null());
    QCOMPARE(envelope.data(), 7);
    QCOMPARE(envelope.list(), parse(R"([1, {"a": null}])"));
}

void ApiEnvelopeTest::envelopeEquality()
{
    const auto make = [](const char *json) {
        return BaseResponse<Json>::fromJson(parse(json), defaultMapper);
    };
    // The two envelopes differ only in key order, inside the field error too, and must be equal
    // with equal hashes.
    const auto a = make(R"({"success": true, "message": [{"param": "p", "msg": "m"}], "data": {"x": 1}, "list": [1]})");
    const auto b = make(R"({"list": [1], "data": {"x": 1}, "message": [{"msg": "m", "param": "p"}], "success": true})");

    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    QVERIFY(!(a == make(R"({"success": true, "message": [{"param": "p", "msg": "m"}], "data": {"x": 1}, "list": [2]})")));
    QVERIFY(!(a == make(R"({"success": true, "message": "m", "data": {"x": 1}, "list": [1]})")));
    // An empty text and no message at all are different messages.
    QVERIFY(!(make(R"({"message": ""})") == make(R"({"message": 1})")));
}

void ApiEnvelopeTest::fieldValidateErrorDecoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("param");

    // Absent and null fields decode to empty texts; a present value of any other type fails.
    QTest::newRow("all three")
        << QByteArray(R"({"value": "a@", "msg": "is invalid", "param": "email"})") << true
        << "a@" << "is invalid" << "email";
    QTest::newRow("absent and null give empty texts")
        << QByteArray(R"({"value": null, "msg": "is required"})") << true << "" << "is required" << "";
    QTest::newRow("number value") << QByteArray(R"({"value": 12, "msg": "x", "param": "age"})")
                                  << false << "" << "" << "";
    QTest::newRow("list param") << QByteArray(R"({"param": ["a"]})") << false << "" << "" << "";
    QTest::newRow("not an object") << QByteArray(R"("email")") << false << "" << "" << "";
}

void ApiEnvelopeTest::fieldValidateErrorDecoding()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, param);

    if (!decodes) {
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, FieldValidateError::fromJson(parse(json)));
        return;
    }
    const FieldValidateError error = FieldValidateError::fromJson(parse(json));
    QCOMPARE(error, FieldValidateError(value, message, param));
    // Round trip: toJson writes all three keys back, empty ones included, holding the decoded
    // values.
    QCOMPARE(QString::fromStdString(error.toJson().dump()),
             QString::fromStdString(Json{{"value", value.toStdString()},
                                         {"msg", message.toStdString()},
                                         {"param", param.toStdString()}}.dump()));
}

void ApiEnvelopeTest::fieldErrorTexts_data()
{
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("joinMessage");

    // message joins every msg with ", " in input order, while joinMessage groups by param; the
    // last row, with msgs "" and "b", gives ", b" and, under one empty param, ": , b".
    QTest::newRow("none") << QByteArray("[]") << "" << "";
    QTest::newRow("one") << QByteArray(R"([{"param": "email", "msg": "is invalid"}])")
                         << "is invalid" << "email: is invalid";
    QTest::newRow("two params interleaved")
        << QByteArray(R"([{"param": "email", "msg": "is required"}, {"param": "phone", "msg": "too short"}, {"param": "email", "msg": "is invalid"}])")
        << "is required, too short, is invalid"
        << "email: is required, is invalid\nphone: too short";
    QTest::newRow("empty param and message")
        << QByteArray(R"([{"param": "", "msg": ""}, {"param": "", "msg": "b"}])") << ", b" << ": , b";
}

void ApiEnvelopeTest::fieldErrorTexts()
{
    QFETCH(QByteArray, errors);
    QFETCH(QString, message);
    QFETCH(QString, joinMessage);

    QList<FieldValidateError> list;
    for (const Json &element : parse(errors))
        list.append(FieldValidateError::fromJson(element));

    QCOMPARE(toMessage(list), message);
    QCOMPARE(toJoinMessage(list), joinMessage);
}

void ApiEnvelopeTest::groupsKeepFirstAppearanceOrder()
{
    const FieldValidateError a("", "1", "zip");
    const FieldValidateError b("", "2", "city");
    const FieldValidateError c("", "3", "zip");
    const FieldValidateError d("", "4", "city");

    // Groups follow the order in which each param first appears, zip before city, not alphabetical
    // order, and each group keeps its errors in input order.
    const FieldValidateErrorGroups groups = toGroups({a, b, c, d});

    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).first, QStringLiteral("zip"));
    QCOMPARE(groups.at(0).second, (QList<FieldValidateError>{a, c}));
    QCOMPARE(groups.at(1).first, QStringLiteral("city"));
    QCOMPARE(groups.at(1).second, (QList<FieldValidateError>{b, d}));
}

void ApiEnvelopeTest::requestDataRemovesEmptyEntries_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // Only top-level entries whose value is null or an empty string are removed; 0, false, a
    // single space and nested containers stay, and a value that is not an object is left
    // untouched.
    QTest::newRow("empty text and null go; 0, false and text stay")
        << QByteArray(R"({"a": "", "b": null, "c": 0, "d": false, "e": "Ann"})")
        << QByteArray(R"({"c": 0, "d": false, "e": "Ann"})");
    QTest::newRow("nested values are not looked into")
        << QByteArray(R"({"x": {"y": null}, "l": [""], "s": " "})")
        << QByteArray(R"({"x": {"y": null}, "l": [""], "s": " "})");
    QTest::newRow("all removed") << QByteArray(R"({"a": null, "b": ""})") << QByteArray("{}");
    QTest::newRow("not a map") << QByteArray(R"([null, ""])") << QByteArray(R"([null, ""])");
}

void ApiEnvelopeTest::requestDataRemovesEmptyEntries()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    Json map = parse(input);
    Json &result = requestData(map);

    // requestData edits its argument in place and returns that same object, which the address
    // comparison checks.
    QCOMPARE(&result, &map);
    // Key order is part of the written form.
    QCOMPARE(QString::fromStdString(map.dump()), QString::fromStdString(parse(expected).dump()));
}

void ApiEnvelopeTest::converters_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("result"); // the record's name, data|list, or the failure's text

    const QString model = QStringLiteral("modelMapper");
    const QString base = QStringLiteral("baseApiConverter");

    // For modelMapper, a failure answer reports the server's message only when data is an object;
    // a missing, null or list data gives the generic mapping text instead.
    QTest::newRow("model: success") << model << QByteArray(R"({"success": true, "data": {"name": "Rex"}})")
                                    << "" << "Rex";
    QTest::newRow("model: failure with a data object")
        << model << QByteArray(R"({"success": false, "message": "Phone not found", "data": {}})")
        << "ServerException" << "Phone not found";
    QTest::newRow("model: failure without data")
        << model << QByteArray(R"({"success": false, "message": "Phone not found"})")
        << "ResponseMapperException" << "Unable to map response!";
    QTest::newRow("model: success with null data")
        << model << QByteArray(R"({"success": true, "data": null})") << "ResponseMapperException"
        << "Unable to map response!";
    QTest::newRow("model: success with list data")
        << model << QByteArray(R"({"success": true, "data": [{"name": "Rex"}]})")
        << "ResponseMapperException" << "Unable to map response!";
    QTest::newRow("model: body is a list")
        << model << QByteArray(R"([{"success": true}])") << "ResponseMapperException"
        << "Unable to map response!";
    QTest::newRow("model: field errors with a data object")
        << model
        << QByteArray(R"({"success": false, "message": [{"param": "email", "msg": "is required"}, {"param": "phone", "msg": "too short"}, {"param": "email", "msg": "is invalid"}], "data": {}})")
        << "ServerException" << "email: is required, is invalid\nphone: too short";
    // An absent success counts as false, so even a valid data object gives ServerException, here
    // with an empty message.
    QTest::newRow("model: success absent") << model << QByteArray(R"({"data": {"name": "Rex"}})")
                                           << "ServerException" << "";
    // The record's own JsonDecodeError passes through with its own text rather than being turned
    // into ResponseMapperException.
    QTest::newRow("model: the record's own decoding failure")
        << model << QByteArray(R"({"success": true, "data": {"name": 5}})") << "JsonDecodeError"
        << "Pet: name is not a text";
    QTest::newRow("model: success is not a boolean")
        << model << QByteArray(R"({"success": "yes", "data": {"name": "Rex"}})")
        << "JsonDecodeError" << "*";

    // baseApiConverter does not require data to be an object: list data and an object in "list"
    // come back as they are.
    QTest::newRow("base: success keeps data and list")
        << base << QByteArray(R"({"success": true, "message": "ok", "data": [1, "two"], "list": {"k": 3}})")
        << "" << R"([1,"two"]|{"k":3})";
    QTest::newRow("base: success without data")
        << base << QByteArray(R"({"success": true})") << "" << "null|null";
    QTest::newRow("base: failure with a boolean message")
        << base << QByteArray(R"({"success": false, "message": true})") << "ServerException"
        << "An error message has occurred!";
    QTest::newRow("base: failure with an empty text")
        << base << QByteArray(R"({"success": false, "message": ""})") << "ServerException" << "";
    QTest::newRow("base: body is a text") << base << QByteArray(R"("done")")
                                          << "ResponseMapperException" << "Unable to map response!";
}

void ApiEnvelopeTest::converters()
{
    QFETCH(QString, converter);
    QFETCH(QByteArray, body);
    QFETCH(QString, kind);
    QFETCH(QString, result);

    std::exception_ptr error;
    QString value;
    if (converter == QLatin1String("modelMapper")) {
        // Both branches reduce the outcome to an error and a text, so one comparison serves every
        // row.
        auto outcome = awaitOutcome(modelMapper(answered(parse(body)), &Pet::fromJson));
        error = outcome.error;
        if (outcome.value)
            value = outcome.value->name;
    } else {
        auto outcome = awaitOutcome(baseApiConverter(answered(parse(body))));
        error = outcome.error;
        if (outcome.value) {
            // Joins the dumped data and list with "|", so the first base row gives
            // [1,"two"]|{"k":3}.
            value = QString::fromStdString(outcome.value->data().dump() + "|"
                                           + outcome.value->list().dump());
        }
    }

    QCOMPARE(failureKind(error), kind);
    if (kind.isEmpty())
        QCOMPARE(value, result);
    else if (result != QLatin1String("*")) // "*": a decoding failure of our own wording
        QCOMPARE(failureMessage(error), result);
}

void ApiEnvelopeTest::timeZoneHeader_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("header");

    // The header holds minutes east of UTC: Bangkok 7 × 60 = 420, Kolkata 5 × 60 + 30 = 330 and
    // Marquesas −(9 × 60 + 30) = −570; Etc/GMT+5 uses the POSIX sign, so it lies five hours west
    // and gives −300.
    QTest::newRow("UTC+7") << QByteArray("Asia/Bangkok") << QByteArray("420");
    QTest::newRow("UTC-5 (POSIX sign)") << QByteArray("Etc/GMT+5") << QByteArray("-300");
    QTest::newRow("UTC+5:30") << QByteArray("Asia/Kolkata") << QByteArray("330");
    QTest::newRow("UTC+5:45") << QByteArray("Asia/Kathmandu") << QByteArray("345");
    QTest::newRow("UTC-9:30") << QByteArray("Pacific/Marquesas") << QByteArray("-570");
    QTest::newRow("UTC") << QByteArray("UTC") << QByteArray("0");
}

void ApiEnvelopeTest::timeZoneHeader()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, header);

    // TZ is saved and put back by hand before any QCOMPARE, because a failed comparison returns
    // early and would otherwise leave the zone changed for later rows.
    const QByteArray old = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    tzset();

    ApiRequest request;
    request.path = QStringLiteral("/checkin");
    // A stale time-zone header is set first; the interceptor must replace it, leaving exactly one,
    // counted without regard to case below.
    request.setHeader("time-zone", "stale");
    AppInterceptors().onRequest(request);

    if (hadZone)
        qputenv("TZ", old);
    else
        qunsetenv("TZ");
    // Calling tzset again makes the restored zone take effect for the tests that follow.
    tzset();

    QCOMPARE(request.header("time-zone").value_or(QByteArray()), header);
    int count = 0;
    for (const auto &entry : request.headers)
        count += entry.first.compare("time-zone", Qt::CaseInsensitive) == 0;
    QCOMPARE(count, 1);
}

QTEST_GUILESS_MAIN(ApiEnvelopeTest)
#include "tst_api_envelope.moc"
