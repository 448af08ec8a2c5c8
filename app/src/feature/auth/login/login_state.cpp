/*
 * Builds modified LoginState copies and renders states as text and hashes. copyWith starts from a
 * copy, so any field left unset in Changes keeps its current value.
 */
#include "feature/auth/login/login_state.h"

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

LoginState LoginState::copyWith(const Changes &changes) const
{
    LoginState next = *this;
    next.m_isLoading = changes.isLoading.value_or(m_isLoading);
    next.m_savePassword = changes.savePassword.value_or(m_savePassword);
    next.m_obscureText = changes.obscureText.value_or(m_obscureText);
    // error is a two-level optional. An empty outer value keeps the message, an empty inner value
    // clears it, and an inner text replaces it.
    if (changes.error)
        next.m_error = *changes.error;
    return next;
}

QString LoginState::toString() const
{
    return QStringLiteral("LoginState(username: %1, password: %2, isLoading: %3, savePassword: %4, "
                          "obscureText: %5, error: %6)")
        .arg(m_username, m_password, boolText(m_isLoading), boolText(m_savePassword), boolText(m_obscureText),
             m_error.value_or(QStringLiteral("null")));
}

size_t qHash(const LoginState &state, size_t seed)
{
    // Both hasError and errorText are hashed, so "no error" and "an empty error text" hash
    // differently.
    return qHashMulti(seed, state.username(), state.password(), state.isLoading(), state.savePassword(),
                      state.obscureText(), state.hasError(), state.errorText());
}
