import QtQuick
import QtQuick.VirtualKeyboard

// Qt's on-screen keyboard along the bottom of the window, sliding in while a field takes
// text. The screens lift their content by the keyboard's height (Qt.inputMethod).
InputPanel {
    id: panel
    objectName: "builtInKeyboard"

    width: panel.Window.width
    y: panel.active ? panel.Window.height - panel.height : panel.Window.height

    Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
}
