#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>

// What the login form draws besides its two text fields: the busy state, the "Remember
// password" box, whether the password is hidden, and the message of the last failed login.
class LoginState
{
    Q_GADGET
    Q_PROPERTY(bool isLoading READ isLoading)
    Q_PROPERTY(bool savePassword READ savePassword)
    Q_PROPERTY(bool obscureText READ obscureText)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(QString error READ errorText)

public:
    // Fields a copy replaces. `error` holding an empty optional clears the message.
    struct Changes
    {
        std::optional<bool> isLoading;
        std::optional<bool> savePassword;
        std::optional<bool> obscureText;
        std::optional<std::optional<QString>> error;
    };

    LoginState() = default;

    LoginState copyWith(const Changes &changes) const;

    // The typed texts live in the form's text controllers; these two stay empty.
    QString username() const { return m_username; }
    QString password() const { return m_password; }
    bool isLoading() const { return m_isLoading; }
    bool savePassword() const { return m_savePassword; }
    bool obscureText() const { return m_obscureText; }
    const std::optional<QString> &error() const { return m_error; }
    bool hasError() const { return m_error.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }

    bool operator==(const LoginState &) const = default;
    QString toString() const;

private:
    QString m_username;
    QString m_password;
    bool m_isLoading = false;
    bool m_savePassword = true;
    bool m_obscureText = true;
    std::optional<QString> m_error;
};

size_t qHash(const LoginState &state, size_t seed = 0);

Q_DECLARE_METATYPE(LoginState)
