#pragma once

#include "platform/platform_services.h"

#include <QSettings>

// The preferences store on an INI file in the kiosk's data folder.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    explicit SettingsPreferencesStore(const QString &filePath);

    std::optional<QString> getString(const QString &key) const override;
    QCoro::Task<bool> setString(const QString &key, const QString &value) override;
    QCoro::Task<bool> remove(const QString &key) override;

private:
    bool flush();

    mutable QSettings m_settings;
};
