import QtQuick
import QtQuick.Templates as T
import Kestory

// One entry of a popup menu: an icon, a 12 px gap and a label (or any child), padded
// 12 px left and right and 8 px top and bottom, with an ink splash. A tap runs `tapAction`
// and closes the popup it is in.
//
//     PopupItemButton { glyph: "\uF343"; text: "Log out"; tapAction: () => ConfirmLogOut.show() }
T.AbstractButton {
    id: control

    property var tapAction: null
    // A Material Design icon code point.
    property string glyph
    property color contentColor: Theme.textColor
    property bool closesPopup: true
    default property alias child: childBox.data

    readonly property Item childItem: childBox.children.length > 0 ? childBox.children[0] : row

    padding: 0
    implicitWidth: control.childItem.implicitWidth + 24
    implicitHeight: control.childItem.implicitHeight + 16
    font: Theme.textTheme.bodyMedium.font

    onClicked: {
        if (typeof control.tapAction === "function")
            control.tapAction();
        if (control.closesPopup)
            Popups.closeContaining(control);
    }

    background: Item {
        clip: true
        Rectangle {
            anchors.fill: parent
            color: Theme.alpha(Theme.primaryColor, control.pressed ? 0.1 : control.hovered ? 0.04 : 0)
        }
        Rectangle {
            id: splash
            property real size: 0
            x: control.pressX - size / 2
            y: control.pressY - size / 2
            width: size
            height: size
            radius: size / 2
            color: Theme.alpha(Theme.primaryColor, 0.12)
            opacity: 0
        }
        ParallelAnimation {
            id: splashAnimation
            NumberAnimation {
                target: splash; property: "size"; from: 0
                to: 2.2 * Math.max(control.width, control.height); duration: 300; easing.type: Easing.OutQuad
            }
            SequentialAnimation {
                PropertyAction { target: splash; property: "opacity"; value: 1 }
                PauseAnimation { duration: 150 }
                NumberAnimation { target: splash; property: "opacity"; to: 0; duration: 250 }
            }
        }
    }

    onPressed: splashAnimation.restart()

    contentItem: Item {
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Item {
            id: childBox
            x: 12
            y: (parent.height - height) / 2
            width: control.childItem.width
            height: control.childItem.height
        }
        Row {
            id: row
            visible: childBox.children.length === 0
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                visible: control.glyph !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: control.glyph
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: control.contentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.contentColor
            }
        }
    }
}
