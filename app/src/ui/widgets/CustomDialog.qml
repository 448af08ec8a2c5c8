import QtQuick
import QtQuick.Templates as T
import Kestory

// A dialog on the navigator: a dimmed barrier over the page (a tap on it closes the dialog)
// and a centred card with a title, a message and a row of actions at the end.
//
//     CustomDialog {
//         title: "Sign Out"; message: "Are you sure you want to Sign Out?"
//         actions: [ DialogAction { text: "No"; onClicked: navigator.pop() } ]
//     }
Screen {
    id: dialog

    property string title
    property string message
    property alias actions: actionRow.children
    property bool barrierDismissible: true

    MouseArea {
        objectName: "dialogBarrier"
        anchors.fill: parent
        onClicked: {
            if (dialog.barrierDismissible && dialog.navigator)
                dialog.navigator.pop();
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.54)
        }
    }

    Item {
        id: card
        objectName: "dialogCard"
        anchors.centerIn: parent
        width: Math.min(420, dialog.width - 80)
        height: content.implicitHeight + 48

        BoxShadow {
            anchors.fill: parent
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.2)
            blur: 24
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.cardColor
        }
        // Touches on the card never reach the barrier.
        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            anchors.bottomMargin: 16
            spacing: 0

            Text {
                objectName: "dialogTitle"
                width: content.width
                wrapMode: Text.Wrap
                text: dialog.title
                font.family: Theme.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.textColor
            }
            Item { width: 1; height: 10 }
            Text {
                objectName: "dialogMessage"
                width: content.width
                wrapMode: Text.Wrap
                text: dialog.message
                font.family: Theme.fontFamily
                font.pixelSize: 16
                color: Theme.alpha(Theme.textColor, 0.8)
            }
            Item { width: 1; height: 20 }
            Row {
                id: actionRow
                anchors.right: parent.right
                spacing: 8
            }
        }
    }
}
