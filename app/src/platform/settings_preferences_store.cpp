/*
 * Keeps string preferences in an INI file through QSettings. Each change is synced to disk at
 * once, and it reports success only when QSettings shows no error.
 */
#include "platform/settings_preferences_store.h"

SettingsPreferencesStore::SettingsPreferencesStore(const QString &filePath)
    : m_settings(filePath, QSettings::IniFormat)
{
}

std::optional<QString> SettingsPreferencesStore::getString(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    // A value of any other type under the key reads as absent rather than being converted.
    if (!value.isValid() || value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<bool> SettingsPreferencesStore::setString(const QString &key, const QString &value)
{
    m_settings.setValue(key, value);
    co_return flush();
}

QCoro::Task<bool> SettingsPreferencesStore::remove(const QString &key)
{
    m_settings.remove(key);
    co_return flush();
}

bool SettingsPreferencesStore::flush()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}
