import QtQuick
import QtQuick.Templates as T
import Kestory

// The brand's radio: a pink ring of radius 10 and, while selected, a pink dot that grows
// to radius 7. It is selected when `value` equals `groupValue`; a tap on an unselected
// radio calls `changedAction` with its value.
//
//     CustomRadio { value: "sms"; groupValue: form.channel; changedAction: (v) => form.setChannel(v) }
T.AbstractButton {
    id: control

    property var value
    property var groupValue
    // Called with `value`; null disables the radio.
    property var changedAction: null

    readonly property bool selected: control.value === control.groupValue
    readonly property color stateColor: !control.enabled ? Theme.disabledColor
                                        : control.selected ? Theme.primaryColor : Theme.unselectedWidgetColor
    readonly property real touchSize: (Theme.paddedTapTargets ? 48 : 40) + 4 * Theme.visualDensity

    enabled: typeof control.changedAction === "function"
    padding: 0
    implicitWidth: control.touchSize
    implicitHeight: control.touchSize
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: control.selected

    onClicked: {
        if (!control.selected && typeof control.changedAction === "function")
            control.changedAction(control.value);
    }

    background: Item {
        HoverHandler {
            cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        Rectangle {
            anchors.centerIn: parent
            width: 2 * Theme.checkboxSplashRadius
            height: width
            radius: width / 2
            color: Qt.rgba(control.stateColor.r, control.stateColor.g, control.stateColor.b, 31 / 255)
            visible: control.pressed || control.visualFocus
        }
    }

    contentItem: Item {
        Rectangle {
            objectName: "radioRing"
            anchors.centerIn: parent
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: Theme.brandPink
        }
        Rectangle {
            id: dot
            objectName: "radioDot"
            property real dotRadius: control.selected ? 7 : 0
            Behavior on dotRadius { NumberAnimation { duration: 200; easing.type: Easing.InOutCubic } }
            anchors.centerIn: parent
            width: 2 * dotRadius
            height: width
            radius: dotRadius
            color: Theme.brandPink
            visible: dotRadius > 0
        }
    }
}
