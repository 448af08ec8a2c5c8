import QtQuick
import QtQuick.Templates as T
import Kestory

// A row of a CustomCheckbox and a title, without padding or a gap between them. A tap
// anywhere on the row changes the value, as a tap on the box does.
//
//     CustomCheckboxListTile {
//         title: "Remember password"
//         controlSide: CustomCheckboxListTile.Leading
//         value: form.savePassword
//         changedAction: (ticked) => form.save()
//     }
T.AbstractButton {
    id: control

    enum ControlSide { Leading, Trailing, Platform }

    property bool value: false
    // Called with the new value; null disables the row.
    property var changedAction: null
    property string title
    // Platform puts the box at the end, as on most systems.
    property int controlSide: CustomCheckboxListTile.Platform

    readonly property bool leading: control.controlSide === CustomCheckboxListTile.Leading

    enabled: typeof control.changedAction === "function"
    padding: 0
    implicitWidth: checkbox.implicitWidth + titleText.implicitWidth
    implicitHeight: Math.max(48, checkbox.implicitHeight, titleText.implicitHeight)

    Accessible.role: Accessible.CheckBox
    Accessible.name: control.title
    Accessible.checkable: true
    Accessible.checked: control.value

    onClicked: {
        if (typeof control.changedAction === "function")
            control.changedAction(!control.value);
    }

    contentItem: Item {
        HoverHandler {
            cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            layoutDirection: control.leading ? Qt.LeftToRight : Qt.RightToLeft

            CustomCheckbox {
                id: checkbox
                objectName: "tileCheckbox"
                value: control.value
                changedAction: control.changedAction
                enabled: control.enabled
            }
            Text {
                id: titleText
                objectName: "tileTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - checkbox.width
                text: control.title
                font: Theme.textTheme.titleMedium.font
                color: control.enabled ? Theme.textColor : Theme.disabledColor
                elide: Text.ElideRight
            }
        }
    }
}
