#pragma once

#include "domain/models/account_model/account_model.h"
#include "domain/models/auth_status/auth_status.h"
#include "domain/repo/auth_repo.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>

class PreferencesStore;
class SecureStore;

// The login, the authentication status and the last account kept on the kiosk.
// "username_login", "password_login" and "auth_status" live in the secure store; a value
// found only in the plain preferences (under the same key) is still read, until the next
// secure write of the key removes it there. "account_model" lives in the plain preferences.
class AuthLocalStore
{
public:
    AuthLocalStore(std::shared_ptr<SecureStore> secure, std::shared_ptr<PreferencesStore> prefs);

    static constexpr auto usernameKey = "username_login";
    static constexpr auto passwordKey = "password_login";
    static constexpr auto authStatusKey = "auth_status";
    static constexpr auto accountKey = "account_model";

    // Writes both to the secure store, then removes them from the plain preferences; false
    // (and nothing else written) when the secure store fails.
    QCoro::Task<bool> saveUserLogin(const QString &username, const QString &password);
    // ("", "") when either is missing or cannot be read.
    QCoro::Task<UserLogin> getUserLogin();

    // Writes the status's written form to the secure store, then removes the key from the
    // plain preferences; false (and nothing else written) when the secure store fails.
    QCoro::Task<bool> saveAuthStatus(const AuthStatus &status);
    // Nothing when no text is stored or it is not a JSON object. A failing secure store, a
    // text that is not JSON and an unknown variant throw.
    QCoro::Task<std::optional<AuthStatus>> getAuthStatus();
    // From the secure store, then from the plain preferences; a failure throws.
    QCoro::Task<> deleteAuthStatus();

    QCoro::Task<bool> saveAccount(const AccountModel &account);
    // Nothing when the key is missing or empty or not a JSON object; a text that is not JSON
    // or not an account throws.
    std::optional<AccountModel> getAccount() const;
    QCoro::Task<bool> deleteAccount();

private:
    QCoro::Task<std::optional<QString>> readSecure(const QString &key);
    QCoro::Task<bool> writeSecure(const QList<QPair<QString, QString>> &entries);

    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<PreferencesStore> m_prefs;
};
