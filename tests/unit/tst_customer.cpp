/*
 * These tests cover the Customer model: decoding JSON into it, writing it back, strict type checks
 * on every field, reading checkin_time as an instant, the rule for requiredUpdate, copyWith,
 * equality with hashing, the text form, and carrying it in a QVariant. Most cases parse a JSON
 * byte string with JsonValue::parse, feed it to Customer::fromJson and compare either the dumped
 * toJson text byte for byte or a single property. The written form has a fixed key order and
 * leaves out checkin_time. Numbers keep their integer or fractional kind when written, yet
 * equality treats 5 and 5.0 as the same value.
 */
#include "domain/models/customer/customer.h"

#include <QTest>
#include <QVariant>

class TstCustomer : public QObject
{
    Q_OBJECT

private slots:
    void decodeThenWrite_data();
    void decodeThenWrite();
    void writtenFormReadsBackEqual();
    void wrongTypeFails_data();
    void wrongTypeFails();
    void checkinTimeIsReadAsAnInstant_data();
    void checkinTimeIsReadAsAnInstant();
    void requiredUpdate_data();
    void requiredUpdate();
    void copyWithReplacesOnlyTheGivenFields();
    void equalityAndHashFollowTheValues();
    void textForm();
    void travelsInAVariant();
};

// This is the exact dump of a customer with every field at its default: empty texts, null birthday
// parts, zero counters and flags, and false booleans. Keys come in a fixed order whatever the
// input order was, and checkin_time is never written.
static const char *const defaultsWritten =
    R"({"_id":"","full_name":"","phone":"","email":"","bd_day":null,"bd_month":null,)"
    R"("bd_year":null,"points":0,"ask":0,"ask_email":0,"first_time":false,"checked":false})";

void TstCustomer::decodeThenWrite_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");

    // The input lists the keys in reverse and includes checkin_time. The output is in the fixed
    // order and has no checkin_time.
    QTest::newRow("full record, keys reordered, checkin_time dropped")
        << QByteArray(R"({"checked":true,"checkin_time":"2024-05-01T10:20:30.000Z","first_time":false,)"
                      R"("ask_email":0,"ask":1,"points":120,"bd_year":1990,"bd_month":3,"bd_day":12,)"
                      R"("email":"ann@example.com","phone":"5551234567","full_name":"Ann Lee","_id":"c1"})")
        << QByteArray(R"({"_id":"c1","full_name":"Ann Lee","phone":"5551234567","email":"ann@example.com",)"
                      R"("bd_day":12,"bd_month":3,"bd_year":1990,"points":120,"ask":1,"ask_email":0,)"
                      R"("first_time":false,"checked":true})");
    QTest::newRow("empty object takes the defaults") << QByteArray("{}") << QByteArray(defaultsWritten);
    // A null on any field, including checkin_time, is read the same way as an absent key.
    QTest::newRow("nulls take the defaults")
        << QByteArray(R"({"_id":null,"full_name":null,"phone":null,"email":null,"bd_day":null,)"
                      R"("bd_month":null,"bd_year":null,"points":null,"ask":null,"ask_email":null,)"
                      R"("first_time":null,"checked":null,"checkin_time":null})")
        << QByteArray(defaultsWritten);
    // Birthday parts keep their written form: 12.5 stays fractional, 3.0 is written back as 3.0
    // and not 3, and a negative year is accepted.
    QTest::newRow("birthday numbers keep their kind")
        << QByteArray(R"({"bd_day":12.5,"bd_month":3.0,"bd_year":-1})")
        << QByteArray(R"({"_id":"","full_name":"","phone":"","email":"","bd_day":12.5,"bd_month":3.0,)"
                      R"("bd_year":-1,"points":0,"ask":0,"ask_email":0,"first_time":false,"checked":false})");
    // points truncates -12.9 to -12. Each flag is written as 1 only when its value truncates to 1:
    // ask 1.9 becomes 1 and is kept, while ask_email 2 is written as 0.
    QTest::newRow("points truncate toward zero, flags are 1 only")
        << QByteArray(R"({"points":-12.9,"ask":1.9,"ask_email":2})")
        << QByteArray(R"({"_id":"","full_name":"","phone":"","email":"","bd_day":null,"bd_month":null,)"
                      R"("bd_year":null,"points":-12,"ask":1,"ask_email":0,"first_time":false,"checked":false})");
    // The value 1e300 does not overflow; it is clamped to the largest qint64, 9223372036854775807.
    QTest::newRow("huge points saturate")
        << QByteArray(R"({"points":1e300})")
        << QByteArray(R"({"_id":"","full_name":"","phone":"","email":"","bd_day":null,"bd_month":null,)"
                      R"("bd_year":null,"points":9223372036854775807,"ask":0,"ask_email":0,"first_time":false,"checked":false})");
    QTest::newRow("unknown keys are ignored")
        << QByteArray(R"({"extra":{"deep":[1,2]},"phone":"5551234567"})")
        << QByteArray(R"({"_id":"","full_name":"","phone":"5551234567","email":"","bd_day":null,"bd_month":null,)"
                      R"("bd_year":null,"points":0,"ask":0,"ask_email":0,"first_time":false,"checked":false})");
}

// The dumped text is compared as bytes, so key order and number formatting are both part of the
// contract.
void TstCustomer::decodeThenWrite()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    const Customer customer = Customer::fromJson(JsonValue::parse(input));
    QCOMPARE(QByteArray::fromStdString(customer.toJson().dump()), written);
}

// The written form must parse back to an equal customer. The kind of each number also survives:
// bdDay 12.5 stays non-integer and bdMonth 3 stays integer.
void TstCustomer::writtenFormReadsBackEqual()
{
    const Customer customer = Customer::fromJson(JsonValue::parse(QByteArray(
        R"({"_id":"c1","full_name":"Ann","phone":"5551234567","email":"a@b.c","bd_day":12.5,)"
        R"("bd_month":3,"points":7,"ask":1,"ask_email":1,"first_time":true,"checked":true})")));
    const Customer back = Customer::fromJson(JsonValue::parse(customer.toJson().dump()));
    QCOMPARE(back, customer);
    QVERIFY(back.bdDay && !back.bdDay->isInteger());
    QVERIFY(back.bdMonth && back.bdMonth->isInteger());
}

// Each row gives one field the wrong JSON type, or makes the top level something other than an
// object. Every row must throw JsonDecodeError and must not fall back to a default. A null field
// takes its default, but a top-level null fails. February 30 is rejected rather than rolled over,
// and a numeric epoch is not accepted as a date.
void TstCustomer::wrongTypeFails_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("number for a text") << QByteArray(R"({"_id":5})");
    QTest::newRow("boolean for a text") << QByteArray(R"({"full_name":true})");
    QTest::newRow("object for a text") << QByteArray(R"({"email":{}})");
    QTest::newRow("text for a birthday number") << QByteArray(R"({"bd_day":"12"})");
    QTest::newRow("text for points") << QByteArray(R"({"points":"3"})");
    QTest::newRow("boolean for a flag") << QByteArray(R"({"ask":true})");
    QTest::newRow("number for a boolean") << QByteArray(R"({"first_time":1})");
    QTest::newRow("text for a boolean") << QByteArray(R"({"checked":"true"})");
    QTest::newRow("text that is not a date") << QByteArray(R"({"checkin_time":"yesterday"})");
    QTest::newRow("impossible date") << QByteArray(R"({"checkin_time":"2024-02-30T10:00:00Z"})");
    QTest::newRow("number for a date") << QByteArray(R"({"checkin_time":1714558830})");
    QTest::newRow("list instead of an object") << QByteArray(R"([{"_id":"c1"}])");
    QTest::newRow("text instead of an object") << QByteArray(R"("c1")");
    QTest::newRow("null instead of an object") << QByteArray("null");
}

void TstCustomer::wrongTypeFails()
{
    QFETCH(QByteArray, input);
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, Customer::fromJson(JsonValue::parse(input)));
}

// Every row names the same moment. 17:20 at +07:00 and 05:20 at -0500 both are 10:20 UTC. A space
// is accepted in place of "T", and .123456 is cut to .123. The last row has no fraction, so it
// lands 123 ms earlier.
void TstCustomer::checkinTimeIsReadAsAnInstant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("msecsSinceEpoch");
    // 2024-05-01T10:20:30.123Z
    const qint64 instant = 1714558830123;
    QTest::newRow("UTC with milliseconds") << "2024-05-01T10:20:30.123Z" << instant;
    QTest::newRow("offset") << "2024-05-01T17:20:30.123+07:00" << instant;
    QTest::newRow("offset without colon") << "2024-05-01T05:20:30.123-0500" << instant;
    QTest::newRow("microseconds are cut to milliseconds") << "2024-05-01 10:20:30.123456Z" << instant;
    QTest::newRow("no fraction") << "2024-05-01T10:20:30Z" << instant - 123;
}

void TstCustomer::checkinTimeIsReadAsAnInstant()
{
    QFETCH(QString, text);
    QFETCH(qint64, msecsSinceEpoch);
    // The Json object is built directly here, so each text arrives as a JSON string without being
    // parsed from bytes.
    Json json = Json::object();
    json["checkin_time"] = text.toStdString();
    const Customer customer = Customer::fromJson(json);
    QVERIFY(customer.checkinTime);
    QCOMPARE(customer.checkinTime->toMSecsSinceEpoch(), msecsSinceEpoch);
}

// The rows show that an update is required when the id is missing, the name is missing, the
// birthday lacks a day or a month unless ask is 1, or the e-mail is missing unless ask_email is 1.
// In "no name", the e-mail is present and ask waives the birthday, so the missing name alone makes
// it true. A day without a month counts as no birthday.
void TstCustomer::requiredUpdate_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("required");

    QTest::newRow("complete")
        << QByteArray(R"({"_id":"c1","full_name":"Ann","email":"a@b.c","bd_day":1,"bd_month":2})") << false;
    QTest::newRow("no birthday, never ask birthday")
        << QByteArray(R"({"_id":"c1","full_name":"Ann","email":"a@b.c","ask":1})") << false;
    QTest::newRow("no e-mail, never ask e-mail")
        << QByteArray(R"({"_id":"c1","full_name":"Ann","bd_day":1,"bd_month":2,"ask_email":1})") << false;
    QTest::newRow("no birthday")
        << QByteArray(R"({"_id":"c1","full_name":"Ann","email":"a@b.c"})") << true;
    QTest::newRow("day without month")
        << QByteArray(R"({"_id":"c1","full_name":"Ann","email":"a@b.c","bd_day":1})") << true;
    QTest::newRow("no e-mail")
        << QByteArray(R"({"_id":"c1","full_name":"Ann","bd_day":1,"bd_month":2})") << true;
    QTest::newRow("no name")
        << QByteArray(R"({"_id":"c1","email":"a@b.c","ask":1})") << true;
    QTest::newRow("no id")
        << QByteArray(R"({"full_name":"Ann","email":"a@b.c","ask":1})") << true;
}

void TstCustomer::requiredUpdate()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, required);
    QCOMPARE(Customer::fromJson(JsonValue::parse(input)).requiredUpdate(), required);
}

// copyWith takes a designated-initializer argument, and only the members named in it are replaced.
void TstCustomer::copyWithReplacesOnlyTheGivenFields()
{
    const Customer original = Customer::fromJson(JsonValue::parse(QByteArray(
        R"({"_id":"c1","full_name":"Ann","bd_day":12,"bd_month":3,"points":5,"checked":true})")));

    const Customer renamed = original.copyWith({.fullName = QStringLiteral("Bea")});
    QCOMPARE(renamed.fullName, QStringLiteral("Bea"));
    // Setting the name back to its old value gives a customer equal to the original, so nothing
    // else changed on the way.
    QCOMPARE(renamed.copyWith({.fullName = QStringLiteral("Ann")}), original);

    // Naming bdDay with an empty optional clears it, while leaving bdDay out keeps it. The
    // argument therefore tells "not given" apart from "set to none".
    const Customer cleared = original.copyWith({.bdDay = std::optional<JsonNumber>(), .neverAsk = true});
    QVERIFY(!cleared.bdDay);
    QCOMPARE(cleared.bdMonth, original.bdMonth);
    QVERIFY(cleared.neverAsk);
    QCOMPARE(cleared.points, 5);

    QCOMPARE(original.copyWith({}), original);
    // JsonNumber(1990) is an integer, so it is written as 1990 with no fraction.
    const Json written = original.copyWith({.bdYear = JsonNumber(1990)}).toJson();
    QCOMPARE(QByteArray::fromStdString(written["bd_year"].dump()), QByteArray("1990"));
}

void TstCustomer::equalityAndHashFollowTheValues()
{
    const Customer a = Customer::fromJson(JsonValue::parse(QByteArray(R"({"_id":"c1","bd_day":5})")));
    // 5 and 5.0 are written differently (see the birthday row), yet they must compare and hash as
    // equal.
    const Customer sameValue = Customer::fromJson(JsonValue::parse(QByteArray(R"({"_id":"c1","bd_day":5.0})")));
    QCOMPARE(a, sameValue);
    QCOMPARE(qHash(a), qHash(sameValue));

    // Each copy differs from a in exactly one field. Each must be unequal to a, and for these
    // particular values the hashes must differ too.
    for (const Customer &other : {a.copyWith({.id = QStringLiteral("c2")}),
                                  a.copyWith({.bdDay = JsonNumber(6)}),
                                  a.copyWith({.bdDay = std::optional<JsonNumber>()}),
                                  a.copyWith({.checked = true}),
                                  a.copyWith({.checkinTime = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)})}) {
        QVERIFY(!(a == other));
        QVERIFY(qHash(a) != qHash(other));
    }
}

void TstCustomer::textForm()
{
    const Customer customer = Customer::fromJson(JsonValue::parse(QByteArray(
        R"({"_id":"c1","full_name":"Ann Lee","phone":"5551234567","email":"a@b.c","bd_day":12,)"
        R"("bd_month":3.5,"points":7,"ask":1,"first_time":true,"checkin_time":"2024-05-01T10:20:30.000Z"})")));
    // A missing bdYear is shown as null, and bdMonth keeps its fraction. ask:1 appears as neverAsk
    // and the absent ask_email as neverAskEmail false. checkinTime is shown in UTC with a space
    // and a trailing Z.
    QCOMPARE(customer.toString(),
             QStringLiteral("Customer(id: c1, fullName: Ann Lee, phone: 5551234567, email: a@b.c, "
                            "bdDay: 12, bdMonth: 3.5, bdYear: null, points: 7, neverAsk: true, "
                            "neverAskEmail: false, firstTime: true, checked: false, "
                            "checkinTime: 2024-05-01 10:20:30.000Z)"));
}

void TstCustomer::travelsInAVariant()
{
    const Customer customer = Customer::fromJson(JsonValue::parse(QByteArray(R"({"_id":"c1","full_name":"Ann"})")));
    // The round trip through QVariant needs Customer to be usable as a QVariant payload, and the
    // value taken back out must equal the original.
    const QVariant variant = QVariant::fromValue(customer);
    QVERIFY(variant.canConvert<Customer>());
    QCOMPARE(variant.value<Customer>(), customer);
}

QTEST_GUILESS_MAIN(TstCustomer)
#include "tst_customer.moc"
