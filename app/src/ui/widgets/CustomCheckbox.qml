import QtQuick
import QtQuick.Templates as T
import Kestory

// The brand's check box: a 20 × 20 box with corners rounded 4 in a 40 × 40 touch area.
// Ticked it is filled with the brand pink and carries a white check mark; unticked only its
// 1 px outline shows. Ticking fills the box in the first half of the change and draws the
// mark in the second half.
//
//     CustomCheckbox { value: form.remember; changedAction: (ticked) => form.setRemember(ticked) }
//
// Without a changedAction the box is disabled.
T.AbstractButton {
    id: control

    property bool value: false
    // Called with the new value on a tap; null disables the box.
    property var changedAction: null
    property real tapTargetSize: 40 + 4 * Theme.visualDensity

    // Disabled, then selected, then unselected.
    readonly property color stateColor: !control.enabled ? Theme.disabledColor
                                        : control.value ? Theme.primaryColor : Theme.unselectedWidgetColor
    // 0 unticked, 1 ticked; the box fills up to 0.5, the mark is drawn after it.
    property real progress: control.value ? 1 : 0

    enabled: typeof control.changedAction === "function"
    implicitWidth: control.tapTargetSize
    implicitHeight: control.tapTargetSize
    padding: 0
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: control.value

    Behavior on progress { NumberAnimation { duration: 200 } }

    onClicked: {
        if (typeof control.changedAction === "function")
            control.changedAction(!control.value);
    }

    background: Item {
        HoverHandler {
            cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        Rectangle {
            objectName: "checkboxSplash"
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
            id: box
            objectName: "checkboxBox"
            anchors.centerIn: parent
            width: 20
            height: 20
            radius: 4
            color: "transparent"
            // Ticking thickens the pink border until it fills the box.
            border.width: control.progress > 0 ? Math.max(1, Math.min(1, control.progress * 2) * 10) : 1
            border.color: control.progress > 0 ? Theme.brandPink : control.stateColor

            Canvas {
                id: mark
                objectName: "checkboxMark"
                anchors.fill: parent
                readonly property real drawn: Math.max(0, control.progress * 2 - 1)
                visible: drawn > 0
                onDrawnChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    if (drawn <= 0)
                        return;
                    // The mark runs (3, 9) → (8, 14) → (17, 5); draw the given share of its length.
                    const first = Math.hypot(5, 5);
                    const second = Math.hypot(9, 9);
                    let length = drawn * (first + second);
                    ctx.strokeStyle = "white";
                    ctx.lineWidth = 2;
                    ctx.beginPath();
                    ctx.moveTo(3, 9);
                    if (length <= first) {
                        const t = length / first;
                        ctx.lineTo(3 + 5 * t, 9 + 5 * t);
                    } else {
                        ctx.lineTo(8, 14);
                        const t = (length - first) / second;
                        ctx.lineTo(8 + 9 * t, 14 - 9 * t);
                    }
                    ctx.stroke();
                }
            }
        }
    }
}
