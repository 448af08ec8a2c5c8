#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>

// The kiosk's authentication status: unknown, authenticated with a token, or
// unauthenticated. Stored as {"runtimeType": ...} with the token beside it.
class AuthStatus
{
public:
    enum class Kind { unknown, authenticated, unauthenticated };

    // The unknown status.
    AuthStatus() = default;

    static AuthStatus unknown() { return AuthStatus(Kind::unknown, QString()); }
    static AuthStatus authenticated(const QString &token) { return AuthStatus(Kind::authenticated, token); }
    static AuthStatus unauthenticated() { return AuthStatus(Kind::unauthenticated, QString()); }

    Kind kind() const { return m_kind; }
    bool isUnknown() const { return m_kind == Kind::unknown; }
    bool isAuthenticated() const { return m_kind == Kind::authenticated; }
    bool isUnauthenticated() const { return m_kind == Kind::unauthenticated; }
    // The token of an authenticated status; "" for the others.
    const QString &token() const { return m_token; }

    // Runs the action for this variant; the authenticated action receives the token.
    template<typename OnUnknown, typename OnAuthenticated, typename OnUnauthenticated>
    auto when(OnUnknown &&onUnknown, OnAuthenticated &&onAuthenticated,
              OnUnauthenticated &&onUnauthenticated) const
    {
        switch (m_kind) {
        case Kind::authenticated:
            return std::forward<OnAuthenticated>(onAuthenticated)(m_token);
        case Kind::unauthenticated:
            return std::forward<OnUnauthenticated>(onUnauthenticated)();
        case Kind::unknown:
            break;
        }
        return std::forward<OnUnknown>(onUnknown)();
    }

    // Dispatches on "runtimeType". An unknown or missing variant throws JsonKeyDecodeError
    // for key "runtimeType" of "AuthStatus" with the message: Invalid union type "<value>"!
    static AuthStatus fromJson(const Json &json);
    Json toJson() const;
    // "AuthStatus.unknown()", "AuthStatus.authenticated(token: <token>)",
    // "AuthStatus.unauthenticated()".
    QString toString() const;
    // A copy with the token replaced; only the authenticated variant carries one.
    AuthStatus copyWith(std::optional<QString> token) const;

    bool operator==(const AuthStatus &other) const = default;

private:
    AuthStatus(Kind kind, QString token) : m_kind(kind), m_token(std::move(token)) {}

    Kind m_kind = Kind::unknown;
    QString m_token;
};

size_t qHash(const AuthStatus &status, size_t seed = 0);

Q_DECLARE_METATYPE(AuthStatus)
