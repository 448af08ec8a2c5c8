import QtQuick
import Kestory

// A CustomButton that shows three bouncing dots in place of its content while `isLoading`
// is true, and takes no touch meanwhile. The two cross-fade over 100 ms.
CustomButton {
    id: control

    property bool isLoading: false

    ignoresInput: control.isLoading
    childOpacity: control.isLoading ? 0 : 1

    Behavior on childOpacity { NumberAnimation { duration: 100 } }

    overlay: BouncingDots {
        objectName: "submitDots"
        anchors.centerIn: parent
        height: Math.max(0, control.size.height - 8)
        width: 2 * height
        dotSize: 20
        color: "white"
        opacity: control.isLoading ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
    }
}
