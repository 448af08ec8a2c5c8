#pragma once

#include "platform/secure_store.h"

#include <chrono>

// The secure store on QtKeychain (Windows Credential Manager, the Secret Service on Linux).
// Entries are kept under one service name; keychainServiceName() gives each data folder its
// own, so two data folders never share a login.
//
// A store that does not answer within `timeout` counts as failed, so a locked keyring that
// waits for a prompt nobody answers cannot hold the kiosk up; with no Secret Service at all
// QtKeychain fails at once.
class KeychainSecureStore : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(15));

    QString service() const { return m_service; }

    QCoro::Task<std::optional<QString>> read(const QString &key) override;
    QCoro::Task<> write(const QString &key, const QString &value) override;
    QCoro::Task<> remove(const QString &key) override;

    // "kestory-" followed by 16 hexadecimal digits of the SHA-256 of the folder's canonical
    // absolute path.
    static QString keychainServiceName(const QString &dataDir);

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};
