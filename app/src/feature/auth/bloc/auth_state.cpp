/*
 * Renders an AuthState as text and hashes its variant together with any account.
 */
#include "feature/auth/bloc/auth_state.h"

QString AuthState::toString() const
{
    switch (m_variant) {
    case Unknown:
        return QStringLiteral("AuthState.unknown()");
    case Success:
        // Only success() makes a Success state, and it always sets m_account.
        return QStringLiteral("AuthState.success(account: %1)").arg(m_account->toString());
    case Unauthenticated:
        return QStringLiteral("AuthState.unauthenticated()");
    }
    // Reached only for a value outside the enum.
    return {};
}

size_t qHash(const AuthState &state, size_t seed)
{
    seed = qHashMulti(seed, int(state.variant()));
    return state.account() ? qHash(*state.account(), seed) : seed;
}
