import QtQuick
import Kestory

// Makes a touch target shrink to 90 % while a finger is on it and spring back on release;
// it grows in from nothing when first shown. Taps go to the child, which handles them.
//
//     ScaleTransitionButton { KeyButton { ... } }
Item {
    id: root

    default property alias child: holder.data
    // Where the scale is heading: 0.9 while pressed, 1.0 otherwise.
    property real targetScale: 1.0

    readonly property Item childItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: root.childItem ? root.childItem.width : 0
    implicitHeight: root.childItem ? root.childItem.height : 0
    scale: 0

    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

    Component.onCompleted: root.scale = Qt.binding(() => root.targetScale)

    Item {
        id: holder
        anchors.fill: parent
    }

    // Watches the pointer without taking it, so the child still gets the tap.
    Item {
        anchors.fill: parent
        PointHandler {
            id: pointer
            onActiveChanged: root.targetScale = pointer.active ? 0.9 : 1.0
        }
    }
}
