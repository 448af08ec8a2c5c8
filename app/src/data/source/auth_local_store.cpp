/*
 * Persists the login, the authentication status and the last account in two backends. The login
 * and status keys use SecureStore, with the plain PreferencesStore as a read fallback; the account
 * uses PreferencesStore alone. Secure writes go through writeSecure, which writes every entry and
 * only then removes the same keys from the preferences. A value therefore leaves the plain store
 * only after a successful secure write. Values are kept as JSON text and read back only when they
 * parse to an object.
 */
#include "data/source/auth_local_store.h"

#include "domain/models/json_value.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcLocalStore, "kestory.store")

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString writtenForm(const Json &json)
{
    return JsonValue::toQString(json.dump());
}

} // namespace

AuthLocalStore::AuthLocalStore(std::shared_ptr<SecureStore> secure, std::shared_ptr<PreferencesStore> prefs)
    : m_secure(std::move(secure))
    , m_prefs(std::move(prefs))
{
}

// A secure value wins. Otherwise the plain preference is returned, which may itself be absent.
QCoro::Task<std::optional<QString>> AuthLocalStore::readSecure(const QString &key)
{
    if (auto value = co_await m_secure->read(key))
        co_return value;
    co_return m_prefs->getString(key);
}

QCoro::Task<bool> AuthLocalStore::writeSecure(const QList<QPair<QString, QString>> &entries)
{
    // A throwing write ends the loop: later entries are not written, no preference is removed, and
    // false is returned.
    try {
        for (const auto &[name, value] : entries)
            co_await m_secure->write(name, value);
    } catch (const std::exception &error) {
        // The message names the key and the store's reason, never the value.
        qCWarning(lcLocalStore) << "secure write failed:" << error.what();
        co_return false;
    }
    // A removal that throws is not caught here and propagates out of writeSecure.
    for (const auto &entry : entries)
        co_await m_prefs->remove(entry.first);
    co_return true;
}

QCoro::Task<bool> AuthLocalStore::saveUserLogin(const QString &username, const QString &password)
{
    QList<QPair<QString, QString>> entries;
    entries.append(qMakePair(key(usernameKey), username));
    entries.append(qMakePair(key(passwordKey), password));
    co_return co_await writeSecure(entries);
}

QCoro::Task<UserLogin> AuthLocalStore::getUserLogin()
{
    try {
        const std::optional<QString> username = co_await readSecure(key(usernameKey));
        const std::optional<QString> password = co_await readSecure(key(passwordKey));
        // Both parts must be present; for example, a stored username without a password yields the
        // empty login below.
        if (username && password)
            co_return UserLogin{*username, *password};
    } catch (const std::exception &error) {
        qCWarning(lcLocalStore) << "reading the saved login failed:" << error.what();
    }
    co_return UserLogin{};
}

QCoro::Task<bool> AuthLocalStore::saveAuthStatus(const AuthStatus &status)
{
    QList<QPair<QString, QString>> entries;
    entries.append(qMakePair(key(authStatusKey), writtenForm(status.toJson())));
    co_return co_await writeSecure(entries);
}

QCoro::Task<std::optional<AuthStatus>> AuthLocalStore::getAuthStatus()
{
    const std::optional<QString> text = co_await readSecure(key(authStatusKey));
    // An empty text counts as absent, so it never reaches the parser.
    if (!text || text->isEmpty())
        co_return std::nullopt;
    const Json json = JsonValue::parse(text->toUtf8());
    if (!json.is_object())
        co_return std::nullopt;
    co_return AuthStatus::fromJson(json);
}

QCoro::Task<> AuthLocalStore::deleteAuthStatus()
{
    // The stores are cleared in order; a throw from the secure store skips the preference removal.
    co_await m_secure->remove(key(authStatusKey));
    co_await m_prefs->remove(key(authStatusKey));
}

QCoro::Task<bool> AuthLocalStore::saveAccount(const AccountModel &account)
{
    // The account goes to the plain preferences only, as its compact JSON text.
    co_return co_await m_prefs->setString(key(accountKey), writtenForm(account.toJson()));
}

std::optional<AccountModel> AuthLocalStore::getAccount() const
{
    // Synchronous, unlike the status read, because only the preferences are consulted.
    const std::optional<QString> text = m_prefs->getString(key(accountKey));
    if (!text || text->isEmpty())
        return std::nullopt;
    const Json json = JsonValue::parse(text->toUtf8());
    if (!json.is_object())
        return std::nullopt;
    return AccountModel::fromJson(json);
}

QCoro::Task<bool> AuthLocalStore::deleteAccount()
{
    co_return co_await m_prefs->remove(key(accountKey));
}
