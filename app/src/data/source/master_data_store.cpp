/*
 * Saves master data as JSON text in the preferences under one key and reads it back synchronously.
 * A missing, empty or non-object text reads as no data.
 */
#include "data/source/master_data_store.h"

#include "domain/models/json_value.h"
#include "platform/platform_services.h"

MasterDataStore::MasterDataStore(std::shared_ptr<PreferencesStore> prefs)
    : m_prefs(std::move(prefs))
{
}

QCoro::Task<bool> MasterDataStore::save(const MasterData &data)
{
    co_return co_await m_prefs->setString(QString::fromLatin1(masterDataKey),
                                          JsonValue::toQString(data.toJson().dump()));
}

std::optional<MasterData> MasterDataStore::get() const
{
    const std::optional<QString> text = m_prefs->getString(QString::fromLatin1(masterDataKey));
    // Checked before parsing, so an empty text yields nothing instead of reaching the parser.
    if (!text || text->isEmpty())
        return std::nullopt;
    const Json json = JsonValue::parse(text->toUtf8());
    // A text that parses to an array or a plain value is treated as no data rather than handed to
    // fromJson.
    if (!json.is_object())
        return std::nullopt;
    return MasterData::fromJson(json);
}
