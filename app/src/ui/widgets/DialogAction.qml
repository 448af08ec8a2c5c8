import QtQuick
import QtQuick.Templates as T
import Kestory

// A text button in a dialog's action row, in the primary colour unless `color` is given.
T.AbstractButton {
    id: action

    property color color: Theme.primaryColor

    implicitWidth: Math.max(64, label.implicitWidth + 2 * 12)
    implicitHeight: 40
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 8
        color: Theme.alpha(action.color, action.pressed ? 0.12 : 0)
    }
    contentItem: Text {
        id: label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: action.text
        font.family: Theme.fontFamily
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: action.color
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
