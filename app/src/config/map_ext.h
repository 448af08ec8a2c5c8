#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Typed reads of a map with text keys. A value is returned only when it is stored under the
// key and is of exactly the requested type; a missing key, a stored null or a value of any
// other type reads as absent. Nothing here ever fails.
namespace MapExt {

template<typename T>
std::optional<T> getValue(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd() || it->metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return it->template value<T>();
}

inline std::optional<QString> getString(const QVariantMap &map, const QString &key)
{
    return getValue<QString>(map, key);
}

inline std::optional<bool> getBool(const QVariantMap &map, const QString &key)
{
    return getValue<bool>(map, key);
}

inline std::optional<QVariantMap> getMap(const QVariantMap &map, const QString &key)
{
    return getValue<QVariantMap>(map, key);
}

} // namespace MapExt
