import QtQuick
import QtQuick.Templates as T
import Kestory

// An ellipsis icon button that opens its menu under itself: the menu's content in a card
// with corners rounded 16, as wide as the content asks but at most `menuWidth`.
//
//     PopupButton {
//         menu: Component {
//             ColumnLayout {
//                 spacing: 0
//                 PopupItemButton { Layout.fillWidth: true; glyph: "\uF2FD"; text: "About"; tapAction: ... }
//             }
//         }
//     }
T.AbstractButton {
    id: control

    property Component menu
    property real menuWidth: 150
    property real popupRadius: 16
    // Drawn as an inactive icon button.
    property color iconColor: Theme.disabledColor
    // The menu while it is open.
    property var popup: null

    signal popupClosed()

    implicitWidth: 48
    implicitHeight: 48
    padding: 0

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Show menu")

    onClicked: control.showPopup()

    function showPopup() {
        if (control.popup)
            return control.popup;
        control.popup = Popups.showPopup(control, menuFrame, control.popupRadius);
        return control.popup;
    }

    Connections {
        target: control.popup
        function onClosed() {
            control.popup = null;
            control.popupClosed();
        }
    }

    Component {
        id: menuFrame
        Item {
            implicitWidth: Math.min(control.menuWidth, menuLoader.implicitWidth)
            implicitHeight: menuLoader.implicitHeight
            clip: true
            Loader {
                id: menuLoader
                width: parent.width
                sourceComponent: control.menu
            }
        }
    }

    background: Item {
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: Theme.alpha(Theme.textColor, 0.12)
            visible: control.pressed
        }
    }

    contentItem: Item {
        Text {
            anchors.centerIn: parent
            text: "\uF1D8"
            font.family: Theme.iconFontFamily
            font.pixelSize: 24
            color: control.iconColor
        }
    }
}
