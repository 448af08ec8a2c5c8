import QtQuick
import Kestory

// "Sign Out" asks before the kiosk leaves the shop's account. "No" closes the dialog;
// "Sign Out" logs out and stays open until the move to "/login" removes it with every page.
CustomDialog {
    objectName: "confirmLogOutPopup"
    title: "Sign Out"
    message: "Are you sure you want to Sign Out?"
    actions: [
        DialogAction {
            objectName: "logOutNo"
            text: "No"
            color: Qt.rgba(0, 0, 0, 0.54)
            onClicked: navigator.pop()
        },
        DialogAction {
            objectName: "logOutYes"
            text: "Sign Out"
            onClicked: auth.logout()
        }
    ]
}
