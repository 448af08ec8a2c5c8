#pragma once

#include <qcoro/qcorotask.h>

// The update notice read from the remote configuration service.
class InAppUpdate
{
public:
    virtual ~InAppUpdate() = default;

    // Installs the client's settings and defaults, then fetches and activates the remote
    // values. Never fails.
    virtual QCoro::Task<> fetchData() = 0;
};
