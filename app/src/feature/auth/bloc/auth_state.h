/*
 * Sum type over unknown, success with an account, and unauthenticated. The private constructor
 * means only the three factories build states, which ties the account to Success. A default-built
 * state is Unknown.
 */
#pragma once

#include "domain/models/account_model/account_model.h"

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>

// Whether the kiosk is logged into a shop account, and that account.
class AuthState
{
    Q_GADGET
    Q_PROPERTY(Variant variant READ variant)

public:
    // hashing uses the integer value of each Variant.
    enum Variant { Unknown, Success, Unauthenticated };
    Q_ENUM(Variant)

    AuthState() = default;
    static AuthState unknown() { return {}; }
    static AuthState success(const AccountModel &account) { return AuthState(Success, account); }
    // Unauthenticated carries an empty account optional.
    static AuthState unauthenticated() { return AuthState(Unauthenticated, {}); }

    Variant variant() const { return m_variant; }
    bool isSuccess() const { return m_variant == Success; }
    // The account of a success state.
    const std::optional<AccountModel> &account() const { return m_account; }

    // The matching handler's result, or nothing when that handler is missing.
    template<typename R>
    std::optional<R> whenOrNull(std::function<R()> onUnknown, std::function<R(const AccountModel &)> onSuccess,
                                std::function<R()> onUnauthenticated) const
    {
        switch (m_variant) {
        case Unknown:
            // An empty std::function counts as a missing handler and gives nullopt instead of
            // throwing.
            return onUnknown ? std::optional<R>(onUnknown()) : std::nullopt;
        case Success:
            return onSuccess ? std::optional<R>(onSuccess(*m_account)) : std::nullopt;
        case Unauthenticated:
            return onUnauthenticated ? std::optional<R>(onUnauthenticated()) : std::nullopt;
        }
        // Reached only for a value outside the enum.
        return std::nullopt;
    }

    // Compares both the variant and the account, so two success states with different accounts are
    // unequal.
    bool operator==(const AuthState &) const = default;
    QString toString() const;

private:
    AuthState(Variant variant, std::optional<AccountModel> account) : m_variant(variant), m_account(std::move(account)) { }

    Variant m_variant = Unknown;
    std::optional<AccountModel> m_account;
};

size_t qHash(const AuthState &state, size_t seed = 0);
