#pragma once

#include "core/json.h"

#include <QColor>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A decoding failure tied to one key of one record. what() is the message alone.
class JsonKeyDecodeError : public JsonDecodeError
{
public:
    JsonKeyDecodeError(const std::string &message, std::string className, std::string key)
        : JsonDecodeError(message), m_className(std::move(className)), m_key(std::move(key))
    {
    }

    const std::string &className() const { return m_className; }
    const std::string &key() const { return m_key; }

private:
    std::string m_className;
    std::string m_key;
};

// A JSON number kept with its kind: an integer stays an integer when written back, a
// fractional number stays fractional. Two numbers are equal when their values are equal
// (5 equals 5.0), and equal numbers hash alike.
class JsonNumber
{
public:
    JsonNumber() = default;
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    JsonNumber(T value)
    {
        if constexpr (std::is_unsigned_v<T>)
            m_value = static_cast<std::uint64_t>(value);
        else
            m_value = static_cast<std::int64_t>(value);
    }
    template<std::floating_point T>
    JsonNumber(T value) : m_value(static_cast<double>(value))
    {
    }

    // The number held by a JSON number value; JsonDecodeError for any other value.
    static JsonNumber fromJson(const Json &value);

    bool isInteger() const;
    double toDouble() const;
    // Truncated toward zero, saturated at the limits of qint64.
    qint64 toInteger() const;

    Json toJson() const { return m_value; }
    QString toString() const;

    bool operator==(const JsonNumber &other) const { return m_value == other.m_value; }

private:
    Json m_value = 0;
};

size_t qHash(const JsonNumber &number, size_t seed = 0);

// The reading and writing rules that every record follows for its values. Readers take
// the record's JSON object and a key; a missing key and null give the default, a value of
// the wrong JSON type throws JsonDecodeError naming the key.
class JsonValue
{
public:
    // Limits for JSON text parsed by the records (nesting depth and size in bytes).
    static constexpr int maxDepth = 256;
    static constexpr qsizetype maxTextSize = 4 * 1024 * 1024;

    // Parses JSON text; JsonDecodeError when the text is not JSON, nests deeper than
    // maxDepth or is longer than maxSize bytes. The depth is checked before the parser
    // builds a value, so a hostile text never reaches code that recurses on its depth.
    static Json parse(std::string_view text, qsizetype maxSize = maxTextSize);
    static Json parse(const QByteArray &text, qsizetype maxSize = maxTextSize);
    static Json parse(const char *text) { return parse(std::string_view(text)); }

    // The object handed to a record's decoder: JsonDecodeError unless it is a JSON object.
    static const Json &requireObject(const Json &value, const char *record);

    // The value under key, or nullptr when the key is missing or null.
    static const Json *find(const Json &object, const char *key);

    // Text: a JSON string.
    static QString text(const Json &object, const char *key, const QString &fallback = {});
    static std::optional<QString> optionalText(const Json &object, const char *key);

    // Whole number: any JSON number, truncated toward zero.
    static qint64 wholeNumber(const Json &object, const char *key, qint64 fallback = 0);

    // Any JSON number, unchanged.
    static std::optional<JsonNumber> number(const Json &object, const char *key);

    // Flag: a JSON number, true when it truncates to 1. A boolean is refused.
    static bool flag(const Json &object, const char *key, bool fallback);

    // Boolean: a JSON boolean.
    static bool boolean(const Json &object, const char *key, bool fallback = false);

    // Date-time from an ISO 8601 text.
    static std::optional<QDateTime> dateTime(const Json &object, const char *key);

    // Colour: a text read by HexColor; absent or null gives the fallback, an unreadable
    // text gives no colour.
    static std::optional<QColor> color(const Json &object, const char *key,
                                       std::optional<QColor> fallback = std::nullopt);

    // Writers.
    static Json fromText(const QString &text);
    static Json fromOptionalText(const std::optional<QString> &text);
    static Json fromFlag(bool value) { return value ? 1 : 0; }
    static Json fromNumber(const std::optional<JsonNumber> &number);

    // Pieces of the fixed text form "TypeName(field: value, ...)".
    static QString show(const QString &text) { return text; }
    static QString show(const std::optional<QString> &text);
    static QString show(bool value);
    static QString show(qint64 value) { return QString::number(value); }
    static QString show(int value) { return QString::number(value); }
    static QString show(const JsonNumber &number) { return number.toString(); }
    static QString show(const std::optional<JsonNumber> &number);
    static QString show(const std::optional<QDateTime> &time);
    static QString show(const std::optional<QColor> &color);

    // A JSON value as a short text for messages: a string as it is, other scalars in JSON
    // form, lists and objects in JSON form when small and shallow, else abbreviated.
    static QString shortText(const Json &value);
    static QString typeName(const Json &value);
    static QString toQString(const std::string &utf8);
    static std::string toStdString(const QString &text);
};

// Hashes of the optional and list values the records hold.
size_t qHashOptionalColor(const std::optional<QColor> &color, size_t seed = 0);

template<typename T>
void applyChange(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

template<typename T>
size_t qHashOptional(const std::optional<T> &value, size_t seed = 0)
{
    return value ? qHash(*value, seed ^ 0x9e3779b9u) : qHash(0, seed);
}

// Joins the text forms of a list's elements as "[a, b]".
template<typename T, typename Show>
QString showList(const QList<T> &list, Show show)
{
    QStringList parts;
    parts.reserve(list.size());
    for (const T &element : list)
        parts << show(element);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
