#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>
#include <stdexcept>

// The secure store could not be reached or refused the operation. The message names the key
// and the store's reason, never a value.
class SecureStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The encrypted key-value store of texts (the platform's credential store). Every operation
// completes later on the event loop; a failure throws SecureStoreError.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The text under the key, or nothing when the store holds no entry for it.
    virtual QCoro::Task<std::optional<QString>> read(const QString &key) = 0;
    virtual QCoro::Task<> write(const QString &key, const QString &value) = 0;
    // Deleting a key that holds nothing succeeds.
    virtual QCoro::Task<> remove(const QString &key) = 0;
};
