/*
 * Opens the sign-out dialog on the app navigator. Does nothing when no navigator is current.
 */
#include "feature/auth/confirm_logout_popup.h"

#include "routes/routes.h"

QUrl ConfirmLogOutPopup::dialog()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Kestory/src/feature/auth/ConfirmLogOutDialog.qml"));
}

void ConfirmLogOutPopup::show()
{
    if (Navigator *navigator = Routes::navigatorKey().currentState())
        navigator->showDialog(dialog());
}
