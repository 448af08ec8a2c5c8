/*
 * Implements the value rules every record shares: size- and depth-limited parsing, typed key
 * readers, writers, text pieces for toString, a number wrapper that keeps its JSON kind, and
 * hashes. Each reader first calls find, which treats a missing key and null alike, then checks the
 * JSON type and calls failType on a mismatch. wholeNumber, number and flag decode through
 * JsonNumber, so truncation and saturation follow toInteger. parse scans the raw characters for
 * nesting depth before handing the text to the parser.
 */
#include "json_value.h"

#include "domain/models/converter/color_converter.h"
#include "domain/models/converter/hex_color.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The error is a JsonKeyDecodeError with an empty class name and the key. A string found where a
// number is expected gives: expected number for key "k", got string.
[[noreturn]] static void failType(const char *key, const char *expected, const Json &value)
{
    throw JsonKeyDecodeError(std::string("expected ") + expected + " for key \"" + key
                                 + "\", got " + value.type_name(),
                             std::string(), key);
}

// Nesting depth of a value, counted without recursion and given up beyond limit.
static int depthUpTo(const Json &value, int limit)
{
    // An explicit stack of (value, depth) pairs replaces recursion. Scalars are skipped and add no
    // depth, so [1,[2]] measures 2. The walk stops as soon as the limit is passed, without
    // visiting the rest.
    struct Level { const Json *value; int depth; };
    std::vector<Level> pending{{&value, 1}};
    int deepest = 0;
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        if (!level.value->is_structured())
            continue;
        deepest = std::max(deepest, level.depth);
        if (deepest > limit)
            return deepest;
        for (const Json &child : *level.value)
            pending.push_back({&child, level.depth + 1});
    }
    return deepest;
}

// Whether a double holds a whole value that fits qint64 exactly.
static bool fitsInteger(double value)
{
    // 2^63 is exact as a double, so the range [-2^63, 2^63) is exactly qint64's. NaN fails the
    // trunc comparison, and infinity fails the upper bound.
    return std::trunc(value) == value && value >= -9223372036854775808.0
        && value < 9223372036854775808.0;
}

// ---- JsonNumber ----------------------------------------------------------------------

JsonNumber JsonNumber::fromJson(const Json &value)
{
    // The Json is stored with its kind (unsigned, signed or floating), so toJson writes back the
    // same kind that was read.
    if (!value.is_number())
        throw JsonDecodeError(std::string("expected number, got ") + value.type_name());
    JsonNumber number;
    number.m_value = value;
    return number;
}

bool JsonNumber::isInteger() const
{
    // Only integer kinds count here: a float such as 5.0 gives false.
    return m_value.is_number_integer();
}

double JsonNumber::toDouble() const
{
    return m_value.get<double>();
}

qint64 JsonNumber::toInteger() const
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // The unsigned test comes first because the integer test also accepts unsigned values. Values
    // above the qint64 maximum saturate, so 18446744073709551615 gives the maximum.
    if (m_value.is_number_unsigned()) {
        const auto value = m_value.get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(max) ? max : static_cast<qint64>(value);
    }
    if (m_value.is_number_integer())
        return m_value.get<std::int64_t>();
    // A float is truncated toward zero, so -2.7 gives -2. NaN gives 0, and out-of-range values
    // saturate rather than reaching a cast whose result would be undefined.
    const double value = std::trunc(m_value.get<double>());
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0)
        return max;
    if (value < -9223372036854775808.0)
        return min;
    return static_cast<qint64>(value);
}

QString JsonNumber::toString() const
{
    if (m_value.is_number_unsigned())
        return QString::number(static_cast<quint64>(m_value.get<std::uint64_t>()));
    if (m_value.is_number_integer())
        return QString::number(static_cast<qint64>(m_value.get<std::int64_t>()));
    const double value = m_value.get<double>();
    // The shortest form that reads back to the same double. Infinite and NaN values are left as
    // printed.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A fractional number always shows that it is one: 5.0, not 5.
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

size_t qHash(const JsonNumber &number, size_t seed)
{
    // Equal values hash alike whatever their kind (5 and 5.0).
    const Json value = number.toJson();
    // An unsigned value that fits qint64 hashes as qint64, so unsigned 5 and signed 5 match.
    // Larger ones hash as a double, matching a float of the same value such as 2^63.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return qHash(static_cast<qint64>(unsignedValue), seed);
        return qHash(static_cast<double>(unsignedValue), seed);
    }
    if (value.is_number_integer())
        return qHash(static_cast<qint64>(value.get<std::int64_t>()), seed);
    const double doubleValue = value.get<double>();
    // 5.0 fits, so it hashes as the qint64 5, the same as the integer 5.
    if (fitsInteger(doubleValue))
        return qHash(static_cast<qint64>(doubleValue), seed);
    return qHash(doubleValue, seed);
}

// ---- JsonValue -----------------------------------------------------------------------

Json JsonValue::parse(std::string_view text, qsizetype maxSize)
{
    // The byte length is checked first, before any scanning.
    if (text.size() > static_cast<size_t>(maxSize))
        throw JsonDecodeError("JSON text longer than " + std::to_string(maxSize) + " bytes");

    // Check the nesting before the parser builds (and later copies) a value that deep.
    int depth = 0;
    // String state is tracked so that brackets inside strings do not count, and a
    // backslash-escaped quote does not end the string.
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // The error is raised on the first opening that passes the limit: with maxDepth 256,
            // the 257th nested bracket throws.
            if (++depth > maxDepth)
                throw JsonDecodeError("JSON text nested deeper than "
                                      + std::to_string(maxDepth) + " levels");
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }

    // With exceptions disabled, bad text gives a discarded value instead of a parser exception.
    // That value is turned into JsonDecodeError here.
    Json result = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (result.is_discarded())
        throw JsonDecodeError("not a JSON text");
    return result;
}

Json JsonValue::parse(const QByteArray &text, qsizetype maxSize)
{
    // The bytes are viewed through a string_view; the same limits apply.
    return parse(std::string_view(text.constData(), static_cast<size_t>(text.size())), maxSize);
}

const Json &JsonValue::requireObject(const Json &value, const char *record)
{
    // The record name goes into the message so the failing decoder can be identified.
    if (!value.is_object())
        throw JsonDecodeError(std::string("expected a JSON object for ") + record + ", got "
                              + value.type_name());
    return value;
}

const Json *JsonValue::find(const Json &object, const char *key)
{
    // A non-object gives nullptr, so every reader called on a non-object returns its fallback
    // instead of throwing.
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    // A null value is treated exactly like a missing key.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString JsonValue::text(const Json &object, const char *key, const QString &fallback)
{
    const auto value = optionalText(object, key);
    return value ? *value : fallback;
}

std::optional<QString> JsonValue::optionalText(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        failType(key, "string", *value);
    return toQString(value->get_ref<const std::string &>());
}

qint64 JsonValue::wholeNumber(const Json &object, const char *key, qint64 fallback)
{
    const Json *value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        failType(key, "number", *value);
    // Truncation goes toward zero: 3.9 reads as 3 and -3.9 as -3.
    return JsonNumber::fromJson(*value).toInteger();
}

std::optional<JsonNumber> JsonValue::number(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        failType(key, "number", *value);
    return JsonNumber::fromJson(*value);
}

bool JsonValue::flag(const Json &object, const char *key, bool fallback)
{
    const Json *value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        failType(key, "number", *value);
    return JsonNumber::fromJson(*value).toInteger() == 1;
}

bool JsonValue::boolean(const Json &object, const char *key, bool fallback)
{
    const Json *value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        failType(key, "boolean", *value);
    return value->get<bool>();
}

std::optional<QDateTime> JsonValue::dateTime(const Json &object, const char *key)
{
    // A missing or null key gives none. A non-string value throws inside optionalText.
    const auto text = optionalText(object, key);
    if (!text)
        return std::nullopt;

    // ISO 8601 with a "T" or a blank between date and time, any number of fraction
    // digits (kept to milliseconds), and "Z" or an offset.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[Tt ](\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d+))?)?([Zz]|[+-]\d{2}(?::?\d{2})?)?$)"));
    // The captures are: 1 the date, 2 the time as hh:mm or hh:mm:ss, 3 the fraction digits, and 4
    // the zone. Surrounding blanks are trimmed first.
    const auto match = pattern.match(text->trimmed());
    QDateTime result;
    if (match.hasMatch()) {
        QString normalized = match.captured(1);
        QString time = match.captured(2);
        // A date alone means midnight, and hh:mm gets ":00" so Qt sees full seconds.
        if (time.isEmpty())
            time = QStringLiteral("00:00:00");
        else if (time.size() == 5)
            time += QStringLiteral(":00");
        // The fraction is padded or cut to milliseconds: "5" becomes "500", "123456" becomes
        // "123", and no fraction becomes "000".
        const QString fraction = (match.captured(3) + QStringLiteral("000")).left(3);
        normalized += QLatin1Char('T') + time + QLatin1Char('.') + fraction;
        // Upper-casing turns "z" into "Z". "+0530" becomes "+05:30" and "+05" becomes "+05:00".
        // With no zone the string stays empty and Qt reads local time.
        QString zone = match.captured(4).toUpper();
        if (zone.size() == 5) // +hhmm
            zone.insert(3, QLatin1Char(':'));
        else if (zone.size() == 3) // +hh
            zone += QStringLiteral(":00");
        normalized += zone;
        result = QDateTime::fromString(normalized, Qt::ISODateWithMs);
        // Times with an offset are converted to UTC. Those read with "Z" are already UTC, and
        // times without a zone stay local.
        if (result.isValid() && result.timeSpec() == Qt::OffsetFromUTC)
            result = result.toUTC();
    }
    // Both a failed match and a well-formed but impossible date, such as month 13, end here with
    // the original text in the message.
    if (!result.isValid())
        throw JsonDecodeError(std::string("expected an ISO 8601 date-time for key \"") + key
                              + "\", got \"" + toStdString(*text) + "\"");
    return result;
}

std::optional<QColor> JsonValue::color(const Json &object, const char *key,
                                       std::optional<QColor> fallback)
{
    const Json *value = find(object, key);
    if (!value)
        return fallback;
    // The key must hold a string; HexColor decides whether that text gives a colour.
    if (!value->is_string())
        failType(key, "string", *value);
    return HexColor::parse(toQString(value->get_ref<const std::string &>()));
}

Json JsonValue::fromText(const QString &text)
{
    // QString::toStdString gives UTF-8, which the JSON string holds.
    return toStdString(text);
}

Json JsonValue::fromOptionalText(const std::optional<QString> &text)
{
    // None is written as JSON null, which every reader treats as a missing key.
    return text ? fromText(*text) : Json();
}

Json JsonValue::fromNumber(const std::optional<JsonNumber> &number)
{
    return number ? number->toJson() : Json();
}

QString JsonValue::show(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("null");
}

QString JsonValue::show(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString JsonValue::show(const std::optional<JsonNumber> &number)
{
    return number ? number->toString() : QStringLiteral("null");
}

QString JsonValue::show(const std::optional<QDateTime> &time)
{
    if (!time)
        return QStringLiteral("null");
    // Only UTC times get the "Z" suffix. Local and offset times are shown in their own clock with
    // no zone.
    const bool utc = time->timeSpec() == Qt::UTC;
    return time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        + (utc ? QStringLiteral("Z") : QString());
}

QString JsonValue::show(const std::optional<QColor> &color)
{
    if (!color)
        return QStringLiteral("null");
    return QStringLiteral("Color(0x") + ColorConverter::toHex(*color) + QLatin1Char(')');
}

QString JsonValue::shortText(const Json &value)
{
    if (value.is_string())
        return toQString(value.get_ref<const std::string &>());
    if (value.is_number())
        return JsonNumber::fromJson(value).toString();
    // Booleans and null are shown in their JSON spelling, such as true or null.
    if (!value.is_structured())
        return toQString(value.dump());
    constexpr int maxShownDepth = 8;
    constexpr qsizetype maxShownSize = 200;
    // Depth and element count are checked before dump, so a deep or large value is never
    // serialized here. A dump that is still long is cut to 200 characters plus "...".
    if (depthUpTo(value, maxShownDepth) > maxShownDepth || value.size() > maxShownSize)
        return value.is_array() ? QStringLiteral("[...]") : QStringLiteral("{...}");
    QString text = toQString(value.dump());
    if (text.size() > maxShownSize)
        text = text.left(maxShownSize) + QStringLiteral("...");
    return text;
}

QString JsonValue::typeName(const Json &value)
{
    return QString::fromLatin1(value.type_name());
}

QString JsonValue::toQString(const std::string &utf8)
{
    // Passing the length explicitly keeps any embedded NUL characters.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string JsonValue::toStdString(const QString &text)
{
    return text.toStdString();
}

size_t qHashOptionalColor(const std::optional<QColor> &color, size_t seed)
{
    // A present colour hashes with a changed seed, so a colour whose rgba is 0 does not simply
    // collide with none.
    return color ? qHash(color->rgba(), seed ^ 0x9e3779b9u) : qHash(0, seed);
}
