import QtQuick
import QtQuick.Templates as T
import Kestory

// The brand's button: a pink left-to-right gradient (or `color`) with rounded corners, a
// soft black shadow and a glow in the fill colour, and white content.
//
//     CustomButton { text: "CHECK IN"; size: Qt.size(240, 56); radius: 28; pressedAction: () => bloc.submit() }
//     CustomButton { pressedAction: ...; Row { ... } }        // any content as the child
//
// Without a pressedAction the button is disabled.
T.AbstractButton {
    id: control

    // Run on a tap; null disables the button.
    property var pressedAction: null
    // The minimum width and height.
    property size size: Qt.size(88, 48)
    // Centre the content; otherwise it starts at the left padding.
    property bool centered: true
    property real radius: 8
    // The fill colour; undefined gives the primary-to-secondary gradient.
    property var color: undefined
    // The content. When empty, `text` is shown in white.
    default property alias child: childBox.data
    // Opacity of the content (the loading button fades it out).
    property alias childOpacity: childBox.opacity
    // Items drawn over the content, centred in the button (the loading dots).
    property alias overlay: overlayBox.data
    // While true the button takes no touch at all.
    property bool ignoresInput: false

    readonly property color fillColor: control.color !== undefined ? control.color : Theme.colorScheme.primary
    readonly property Item childItem: childBox.children.length > 0 ? childBox.children[0] : label

    enabled: typeof control.pressedAction === "function"
    opacity: control.enabled ? 1 : 0.45
    padding: 0
    implicitWidth: Math.max(control.size.width, control.childItem.implicitWidth + 40)
    implicitHeight: Math.max(control.size.height, control.childItem.implicitHeight + 8)
    font.family: Theme.fontFamily
    font.pixelSize: 16
    font.weight: Font.DemiBold

    onClicked: {
        if (typeof control.pressedAction === "function")
            control.pressedAction();
    }

    background: Item {
        BoxShadow {
            anchors.fill: parent
            radius: control.radius
            color: Qt.rgba(0, 0, 0, 0.1)
            blur: 8
        }
        BoxShadow {
            objectName: "buttonGlow"
            anchors.fill: parent
            radius: control.radius
            color: Theme.alpha(control.fillColor, 0.3)
            blur: 12
        }
        Rectangle {
            objectName: "buttonFill"
            anchors.fill: parent
            radius: control.radius
            visible: control.color !== undefined
            color: control.color !== undefined ? control.color : "transparent"
        }
        Rectangle {
            objectName: "buttonGradient"
            anchors.fill: parent
            radius: control.radius
            visible: control.color === undefined
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.colorScheme.primary }
                GradientStop { position: 1; color: Theme.colorScheme.secondary }
            }
        }
        // The press reaction.
        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: "white"
            opacity: control.pressed ? 0.18 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }
    }

    contentItem: Item {

        HoverHandler {
            cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        Item {
            id: childBox
            objectName: "buttonChild"
            width: control.childItem.width
            height: control.childItem.height
            x: control.centered ? (parent.width - width) / 2 : 20
            y: (parent.height - height) / 2
        }
        Text {
            id: label
            visible: childBox.children.length === 0
            opacity: childBox.opacity
            x: control.centered ? (parent.width - width) / 2 : 20
            y: (parent.height - height) / 2
            text: control.text
            font: control.font
            color: "white"
        }
        Item {
            id: overlayBox
            anchors.fill: parent
        }
        // Swallows every touch while the button ignores input.
        MouseArea {
            objectName: "inputBlocker"
            anchors.fill: parent
            enabled: control.ignoresInput
            acceptedButtons: Qt.AllButtons
            preventStealing: true
        }
    }
}
