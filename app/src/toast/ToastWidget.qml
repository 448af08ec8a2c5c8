import QtQuick
import Kestory

// One toast: a white card at most 450 px wide at the bottom centre, 30 px above the edge,
// with the kind's icon and the text, which wraps inside the card. It fades in, stays for
// its kind's display time, fades out and removes itself.
Item {
    id: toast
    objectName: "toast"

    property int kind: Toast.Information
    property string text

    readonly property var style: ({
        [Toast.Information]: { glyph: "\uF2FC", color: "#407DE8", displayMs: 2000 },
        [Toast.Success]: { glyph: "\uF5E0", color: "#2CAE88", displayMs: 2000 },
        [Toast.Error]: { glyph: "\uF028", color: "#F44336", displayMs: 6000 }
    })[kind]

    readonly property int maxCardWidth: 450
    readonly property int padding: 16
    readonly property int iconSize: 24
    readonly property int spacing: 12

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 30
    width: card.width
    height: card.height
    opacity: 0

    FontLoader { id: iconFont; source: "qrc:/qt/qml/Kestory/assets/fonts/materialdesignicons/materialdesignicons-webfont.ttf" }
    FontLoader { id: textFont; source: "qrc:/qt/qml/Kestory/assets/fonts/roboto/Roboto-Regular.ttf" }

    // The text's width without wrapping: its widest line.
    Text {
        id: naturalText
        visible: false
        font: label.font
        text: toast.text
    }

    // A soft shadow under the card.
    Repeater {
        model: 3
        Rectangle {
            x: card.x - index
            y: card.y + 2 - index + 1
            width: card.width + 2 * index
            height: card.height + 2 * index
            radius: card.radius + index
            color: Qt.rgba(0, 0, 0, 0.05)
        }
    }

    Rectangle {
        id: card
        width: Math.min(toast.maxCardWidth,
                        naturalText.implicitWidth + 2 * toast.padding + toast.iconSize + toast.spacing + 1)
        height: Math.max(icon.height, label.height) + 2 * toast.padding
        radius: 12
        color: "white"
        border.color: "#14000000"

        Text {
            id: icon
            objectName: "toastIcon"
            x: toast.padding
            anchors.verticalCenter: parent.verticalCenter
            font.family: iconFont.name
            font.pixelSize: toast.iconSize
            color: toast.style.color
            text: toast.style.glyph
        }

        Text {
            id: label
            objectName: "toastText"
            x: icon.x + toast.iconSize + toast.spacing
            anchors.verticalCenter: parent.verticalCenter
            width: card.width - x - toast.padding
            font.family: textFont.name
            font.pixelSize: 16
            color: "#212121"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: toast.text
        }
    }

    SequentialAnimation {
        running: true
        NumberAnimation { target: toast; property: "opacity"; to: 1; duration: 250; easing.type: Easing.InQuad }
        PauseAnimation { duration: Math.max(0, toast.style.displayMs - 250) }
        NumberAnimation { target: toast; property: "opacity"; to: 0; duration: 250; easing.type: Easing.InQuad }
        ScriptAction { script: toast.destroy() }
    }
}
