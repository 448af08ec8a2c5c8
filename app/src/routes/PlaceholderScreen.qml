import QtQuick
import QtQuick.Layouts
import Kestory

// A route whose screen is not built yet: a plain page that names it, with the action menu
// that signs the kiosk out.
Screen {
    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Text {
        objectName: "placeholderRouteName"
        anchors.centerIn: parent
        font.pixelSize: 32
        color: "#424242"
        text: routeName
    }

    PopupButton {
        objectName: "placeholderMenu"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        menu: Component {
            ColumnLayout {
                spacing: 0
                PopupItemButton {
                    objectName: "signOutItem"
                    Layout.fillWidth: true
                    glyph: "\uF343"
                    text: "Sign Out"
                    tapAction: () => ConfirmLogOutPopup.show()
                }
            }
        }
    }
}
