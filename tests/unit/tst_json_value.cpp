/*
 * Checks the JSON helpers through their public calls. HexColor::parse and ColorConverter turn
 * colour text into ARGB values and back. The JsonValue readers take typed fields from an object,
 * use defaults for null or missing keys, and throw JsonKeyDecodeError naming the key on a wrong
 * type, while JsonValue::parse guards depth, size and syntax with JsonDecodeError. ImageColors
 * reads a JSON string that itself holds nested JSON lists of colours, and the round-trip test ties
 * its fromJson, toJson, equality and hash together. JsonNumber is checked for equality by value
 * across integer and floating forms, while each form keeps its written shape.
 */
#include "domain/models/converter/color_converter.h"
#include "domain/models/converter/hex_color.h"
#include "domain/models/converter/image_colors.h"
#include "domain/models/json_value.h"

#include <QTest>

#include <limits>

// The value rules that every record follows, and the parser that records use for JSON text.
class TstJsonValue : public QObject
{
    Q_OBJECT

private slots:
    void hexColor_data();
    void hexColor();
    void colorIsWrittenAsEightLowerCaseDigits_data();
    void colorIsWrittenAsEightLowerCaseDigits();
    void flag_data();
    void flag();
    void wholeNumber_data();
    void wholeNumber();
    void textRefusesOtherTypes_data();
    void textRefusesOtherTypes();
    void parseRefusesHostileText_data();
    void parseRefusesHostileText();
    void parseAcceptsNestingUpToTheLimit_data();
    void parseAcceptsNestingUpToTheLimit();
    void imageColorsRead_data();
    void imageColorsRead();
    void imageColorsRefused_data();
    void imageColorsRefused();
    void imageColorsWrittenReadBack();
    void numbersEqualByValueAndHashAlike();
};

// Compares are made on the exact bytes dump produces, so the expected texts below are written
// without spaces.
static QByteArray dump(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// Wraps any raw value under a single key, because the JsonValue readers take an object and a key.
static Json object(const char *key, const Json &value)
{
    Json json = Json::object();
    json[key] = value;
    return json;
}

void TstJsonValue::hexColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasColor");
    // argb is compared against rgba(), which these rows show holds alpha in the top byte:
    // 0xFFFC9D64 is alpha FF, then FC9D64.
    QTest::addColumn<uint>("argb");

    QTest::newRow("six digits get opaque alpha") << "ffffff" << true << 0xFFFFFFFFu;
    QTest::newRow("hash removed, upper case") << "#fc9d64" << true << 0xFFFC9D64u;
    // Three digits are read as a plain number, not expanded: fff becomes 0x00000FFF with zero
    // alpha.
    QTest::newRow("three digits get no alpha") << "#fff" << true << 0x00000FFFu;
    QTest::newRow("eight digits keep their alpha") << "80FF0000" << true << 0x80FF0000u;
    // Every '#' is removed wherever it is, so #ff#00#00 reads as ff0000 and then gets opaque
    // alpha.
    QTest::newRow("every hash removed") << "#ff#00#00" << true << 0xFFFF0000u;
    // Nine digits 1ff00ff00 exceed 32 bits; only the low 32 bits FF00FF00 remain, and they do not
    // get the six-digit opaque alpha.
    QTest::newRow("longer number keeps its low 32 bits") << "1ff00ff00" << true << 0xFF00FF00u;
    QTest::newRow("not hexadecimal") << "xyz" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("only a hash") << "#" << false << 0u;
    // Spaces inside make the text unreadable rather than being skipped.
    QTest::newRow("blank inside") << "ff ff ff" << false << 0u;
    QTest::newRow("sign") << "-1" << false << 0u;
}

void TstJsonValue::hexColor()
{
    QFETCH(QString, text);
    QFETCH(bool, hasColor);
    QFETCH(uint, argb);
    const auto color = HexColor::parse(text);
    QCOMPARE(color.has_value(), hasColor);
    // rgba() is read only when a colour exists, since dereferencing an empty optional is
    // undefined.
    if (hasColor)
        QCOMPARE(color->rgba(), argb);
}

void TstJsonValue::colorIsWrittenAsEightLowerCaseDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("opaque white") << "#FFFFFF" << QByteArray(R"("ffffffff")");
    // Output is always eight digits, so 0x00000FFF keeps its leading zeros and reads back to the
    // same colour.
    QTest::newRow("leading zeros kept") << "fff" << QByteArray(R"("00000fff")");
    QTest::newRow("no colour is null") << "zz" << QByteArray("null");
}

void TstJsonValue::colorIsWrittenAsEightLowerCaseDigits()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    const Json json = ColorConverter::toJson(HexColor::parse(text));
    QCOMPARE(dump(json), written);
    // fromJson must undo toJson for each row, including the case where there is no colour.
    QCOMPARE(ColorConverter::fromJson(json), HexColor::parse(text));
}

void TstJsonValue::flag_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");

    // Where it can, the fallback column is the opposite of expected, so a wrongly taken fallback
    // makes the row fail.
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("1.0") << QByteArray("1.0") << false << true;
    // The number is truncated toward zero before it is compared with 1, so 1.9 is true and 0.99 is
    // false.
    QTest::newRow("1.9 truncates to 1") << QByteArray("1.9") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("2") << QByteArray("2") << true << false;
    QTest::newRow("-1") << QByteArray("-1") << true << false;
    QTest::newRow("0.99 truncates to 0") << QByteArray("0.99") << true << false;
    // JSON null counts as absent and returns the fallback, the same as a missing key.
    QTest::newRow("null takes the default true") << QByteArray("null") << true << true;
    QTest::newRow("null takes the default false") << QByteArray("null") << false << false;
}

void TstJsonValue::flag()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QCOMPARE(JsonValue::flag(object("f", JsonValue::parse(value)), "f", fallback), expected);
    // A missing key returns the fallback without throwing.
    QCOMPARE(JsonValue::flag(Json::object(), "f", fallback), fallback);
    // fromFlag writes the integers 1 and 0, not JSON booleans, matching what flag reads back.
    QCOMPARE(dump(JsonValue::fromFlag(expected)), QByteArray(expected ? "1" : "0"));
}

void TstJsonValue::wholeNumber_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("12.9") << QByteArray("12.9") << qint64(12);
    QTest::newRow("-12.9 toward zero") << QByteArray("-12.9") << qint64(-12);
    QTest::newRow("integer") << QByteArray("42") << qint64(42);
    // Out-of-range doubles clamp to the qint64 limits instead of overflowing: 1e300 gives max and
    // -1e300 gives min.
    QTest::newRow("above the range") << QByteArray("1e300") << std::numeric_limits<qint64>::max();
    QTest::newRow("below the range") << QByteArray("-1e300") << std::numeric_limits<qint64>::min();
    // The unsigned maximum also clamps to qint64 max rather than wrapping to a negative value.
    QTest::newRow("unsigned above the range") << QByteArray("18446744073709551615")
                                              << std::numeric_limits<qint64>::max();
    // Null returns the default 7 that the slot below passes.
    QTest::newRow("null takes the default") << QByteArray("null") << qint64(7);
}

void TstJsonValue::wholeNumber()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    QCOMPARE(JsonValue::wholeNumber(object("n", JsonValue::parse(value)), "n", 7), expected);
}

void TstJsonValue::textRefusesOtherTypes_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reader");
    // reader picks the JsonValue call in the slot below. No reader converts across JSON types, so
    // the text "1" is not a flag and false is not a whole number.
    QTest::newRow("number for a text") << QByteArray("5") << "text";
    QTest::newRow("list for a text") << QByteArray("[]") << "text";
    QTest::newRow("boolean for a flag") << QByteArray("true") << "flag";
    QTest::newRow("text for a flag") << QByteArray(R"("1")") << "flag";
    QTest::newRow("text for a whole number") << QByteArray(R"("3")") << "wholeNumber";
    QTest::newRow("boolean for a whole number") << QByteArray("false") << "wholeNumber";
    // boolean wants a JSON true or false, unlike flag, so the number 0 is refused.
    QTest::newRow("number for a boolean") << QByteArray("0") << "boolean";
    QTest::newRow("number for a colour") << QByteArray("16777215") << "color";
}

void TstJsonValue::textRefusesOtherTypes()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, reader);
    const Json json = object("k", JsonValue::parse(value));
    try {
        if (reader == u"text")
            JsonValue::text(json, "k");
        else if (reader == u"flag")
            JsonValue::flag(json, "k", false);
        else if (reader == u"wholeNumber")
            JsonValue::wholeNumber(json, "k");
        else if (reader == u"boolean")
            JsonValue::boolean(json, "k");
        else
            JsonValue::color(json, "k");
        // Reached only if the reader returned normally, which fails the row.
        QFAIL("decoding did not fail");
    } catch (const JsonKeyDecodeError &error) {
        // The error must name the key that failed, here k.
        QCOMPARE(QByteArray::fromStdString(error.key()), QByteArray("k"));
    }
}

void TstJsonValue::parseRefusesHostileText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");

    QTest::newRow("lists nested 100000 deep")
        << QByteArray(100000, '[') + QByteArray(100000, ']') << "nested";
    // This text is also unterminated, yet the reason must be nesting, so depth is judged before
    // the missing end is reported.
    QTest::newRow("objects nested 100000 deep, unterminated")
        << QByteArray("{\"a\":").repeated(100000) << "nested";
    // maxDepth + 1 levels fail here, while exactly maxDepth levels pass in the accept test below,
    // which fixes the boundary.
    QTest::newRow("one level beyond the limit")
        << QByteArray(JsonValue::maxDepth + 1, '[') + QByteArray(JsonValue::maxDepth + 1, ']')
        << "nested";
    // The quotes make the text maxTextSize + 2 bytes, just over the size limit; the reason checks
    // that it is refused for length, not as bad JSON.
    QTest::newRow("longer than the limit")
        << QByteArray("\"") + QByteArray(JsonValue::maxTextSize, 'a') + QByteArray("\"") << "longer";
    QTest::newRow("not JSON") << QByteArray("{\"a\":") << "not a JSON";
    // Anything after a complete value makes the whole text invalid.
    QTest::newRow("trailing garbage") << QByteArray("[1] x") << "not a JSON";
    QTest::newRow("empty") << QByteArray() << "not a JSON";
    // A 0xFF byte can never occur in UTF-8, so strings are checked for valid encoding.
    QTest::newRow("invalid UTF-8 in a string") << QByteArray("\"\xff\"") << "not a JSON";
}

void TstJsonValue::parseRefusesHostileText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    try {
        JsonValue::parse(text);
        QFAIL("the text was accepted");
    } catch (const JsonDecodeError &error) {
        // The reason column must appear in the message, and the message is printed when it does
        // not.
        QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
    }
}

void TstJsonValue::parseAcceptsNestingUpToTheLimit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("at the limit")
        << QByteArray(JsonValue::maxDepth, '[') + QByteArray(JsonValue::maxDepth, ']');
    // Brackets inside a string, even after an escaped quote, do not count toward depth, so this
    // parses as a list with one string.
    QTest::newRow("brackets inside strings do not count")
        << QByteArray("[\"") + QByteArray(10000, '[') + QByteArray("\\\"{{{\"]");
}

void TstJsonValue::parseAcceptsNestingUpToTheLimit()
{
    QFETCH(QByteArray, text);
    QVERIFY(JsonValue::parse(text).is_array());
}

// The colour entries as a comparable text: Color(0x...), lists in brackets, null.
void TstJsonValue::imageColorsRead_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    // The value is a JSON string whose content is parsed again as JSON. An inner list becomes a
    // colour list, and strings in it that are not colours, such as zz, are dropped.
    QTest::newRow("string colour and list of colours, unreadable dropped")
        << QByteArray(R"("[[\"#FF0000\",[\"00FF00\",\"zz\"]]]")")
        << "[[Color(0xffff0000), [Color(0xff00ff00)]]]";
    // At the first list level, an entry that is neither a readable colour string nor a list stays
    // in place as null instead of being dropped.
    QTest::newRow("unreadable string entry, other entries null")
        << QByteArray(R"("[[\"zz\",5,null,{\"a\":1},true]]")") << "[[null, null, null, null, null]]";
    // Inside a nested list, items are read as text: 123456 becomes six hex digits with opaque
    // alpha, while 1.5, -1, the list, the object and true give no hex text and are dropped.
    QTest::newRow("list items read from their text form")
        << QByteArray(R"("[[[123456,1.5,-1,[\"ff0000\"],{\"a\":\"ff0000\"},true,\"fff\"]]]")")
        << "[[[Color(0xff123456), Color(0x00000fff)]]]";
    QTest::newRow("empty list is kept") << QByteArray(R"("[]")") << "[]";
    // An empty list stays an empty list, but anything that is not a list, whether an object, the
    // text null, the empty text or JSON null itself, gives no value.
    QTest::newRow("not a list gives none") << QByteArray(R"("{\"a\":[]}")") << "null";
    QTest::newRow("JSON null text gives none") << QByteArray(R"("null")") << "null";
    QTest::newRow("empty text gives none") << QByteArray(R"("")") << "null";
    QTest::newRow("null gives none") << QByteArray("null") << "null";
}

void TstJsonValue::imageColorsRead()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    QCOMPARE(ImageColors::toString(ImageColors::fromJson(JsonValue::parse(value))), expected);
}

void TstJsonValue::imageColorsRefused_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("text that is not JSON") << QByteArray(R"("[[")");
    // Each element of the outer list must itself be a list; a string there throws instead of
    // becoming null.
    QTest::newRow("element that is not a list") << QByteArray(R"("[[\"ff0000\"],\"00ff00\"]")");
    // The colours must arrive as a JSON string holding the text; a real JSON list is refused.
    QTest::newRow("a list instead of a text") << QByteArray(R"([["ff0000"]])");
    QTest::newRow("a number instead of a text") << QByteArray("1");
    // The text inside the string is also held to a depth limit, so 50000 levels throw.
    QTest::newRow("text nested far too deep")
        << QByteArray("\"") + QByteArray(50000, '[') + QByteArray(50000, ']') + QByteArray("\"");
}

void TstJsonValue::imageColorsRefused()
{
    QFETCH(QByteArray, value);
    // The throw may come from either call, since both are inside the checked expression.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, ImageColors::fromJson(JsonValue::parse(value)));
}

void TstJsonValue::imageColorsWrittenReadBack()
{
    // This is the first read row's text plus a number entry and an empty list, so the written form
    // must show a null and an empty list.
    const Json value = JsonValue::parse(QByteArray(R"("[[\"#FF0000\",[\"00FF00\",\"zz\"],7],[]]")"));
    const auto colors = ImageColors::fromJson(value);
    const Json written = ImageColors::toJson(colors);
    // It is written back as a JSON string, with colours as eight lower-case digits, zz gone and
    // the number 7 kept as null.
    QCOMPARE(dump(written), QByteArray(R"("[[\"ffff0000\",[\"ff00ff00\"],null],[]]")"));
    QCOMPARE(ImageColors::fromJson(written), colors);
    // Reading the written form gives an equal value with an equal hash, so a write followed by a
    // read leaves the value unchanged.
    QCOMPARE(ImageColors::hash(ImageColors::fromJson(written)), ImageColors::hash(colors));
    // No value at all is written as JSON null, not as a string.
    QCOMPARE(dump(ImageColors::toJson(std::nullopt)), QByteArray("null"));
}

void TstJsonValue::numbersEqualByValueAndHashAlike()
{
    // Integer and floating forms of the same value compare equal and hash alike, so they find the
    // same entry in a hashed container.
    QCOMPARE(JsonNumber(5), JsonNumber(5.0));
    QCOMPARE(qHash(JsonNumber(5)), qHash(JsonNumber(5.0)));
    QCOMPARE(qHash(JsonNumber(5u)), qHash(JsonNumber(5.0)));
    QCOMPARE(JsonNumber(std::int64_t(7)), JsonNumber(7));
    // Equality is by numeric value, so 5 and 5.5 differ.
    QVERIFY(!(JsonNumber(5) == JsonNumber(5.5)));
    QCOMPARE(dump(JsonNumber(5).toJson()), QByteArray("5"));
    // Equal numbers still keep their form when written: the integer dumps as 5 and the double as
    // 5.0.
    QCOMPARE(dump(JsonNumber(5.0).toJson()), QByteArray("5.0"));
    QCOMPARE(JsonNumber(5.0).toString(), QStringLiteral("5.0"));
    // toString follows the same form, giving 5.0 for a double and keeping the sign of -0.25.
    QCOMPARE(JsonNumber(-0.25).toString(), QStringLiteral("-0.25"));
}

// A QCoreApplication is enough, since nothing here needs widgets or a display.
QTEST_GUILESS_MAIN(TstJsonValue)
#include "tst_json_value.moc"
