#pragma once

#include "domain/models/master_data/master_data.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class PreferencesStore;

// The last master data, kept in the plain preferences under "_master_data".
class MasterDataStore
{
public:
    explicit MasterDataStore(std::shared_ptr<PreferencesStore> prefs);

    static constexpr auto masterDataKey = "_master_data";

    QCoro::Task<bool> save(const MasterData &data);
    // Nothing when the key is missing or empty or not a JSON object; other decoding failures
    // throw.
    std::optional<MasterData> get() const;

private:
    std::shared_ptr<PreferencesStore> m_prefs;
};
