#pragma once

#include <QHashFunctions>
#include <QString>

// What the login form asks of its state machine; no event carries data.
enum class LoginEvent { login, savePass, hidePass };

QString toString(LoginEvent event);

inline size_t qHash(LoginEvent event, size_t seed = 0)
{
    return qHash(int(event), seed);
}
