/*
 * Gives each LoginEvent a fixed text. A value outside the enum gives an empty string.
 */
#include "feature/auth/login/login_event.h"

QString toString(LoginEvent event)
{
    switch (event) {
    case LoginEvent::login:
        return QStringLiteral("LoginEvent.login()");
    case LoginEvent::savePass:
        return QStringLiteral("LoginEvent.savePass()");
    case LoginEvent::hidePass:
        return QStringLiteral("LoginEvent.hidePass()");
    }
    return {};
}
