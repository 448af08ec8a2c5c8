#pragma once

#include "domain/models/master_data/master_data.h"

#include <qcoro/qcorotask.h>

// The server's master data (the base address of images, ...).
class MasterDataRepo
{
public:
    virtual ~MasterDataRepo() = default;

    // Refreshes MasterData::instant from the store and the server; never fails.
    virtual QCoro::Task<MasterData> fetch() = 0;
};
