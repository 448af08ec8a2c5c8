import QtQuick
import Kestory

// A soft shadow behind a rounded box: fill the box with it and draw the box above it.
// Without a blur effect in the software renderer, the blur is built from layers that grow
// from half the blur inside the box's edge to half the blur outside it, so the shadow is
// at full strength under the box and fades out over the blur distance.
Item {
    id: shadow

    property real radius: 0
    property color color: Qt.rgba(0, 0, 0, 0.1)
    property real blur: 8
    property real offsetX: 0
    property real offsetY: 0

    readonly property int layers: Math.max(2, Math.round(shadow.blur / 1.5))
    // Alpha of one layer so that all layers together give the colour's alpha.
    readonly property real layerAlpha: 1 - Math.pow(1 - shadow.color.a, 1 / shadow.layers)

    Repeater {
        model: shadow.layers
        Rectangle {
            readonly property real grow: shadow.blur * ((index + 0.5) / shadow.layers - 0.5)
            x: shadow.offsetX - grow
            y: shadow.offsetY - grow
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: Math.max(0, shadow.radius + grow)
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.layerAlpha)
        }
    }
}
