import QtQuick
import Kestory

// Floats toasts over everything below it. A new toast never dismisses the ones already
// shown: toasts that overlap in time are drawn over each other. The host never takes a
// touch, so the screen below stays usable.
Item {
    id: host
    anchors.fill: parent
    z: 1000
    enabled: false

    Component {
        id: toastComponent
        ToastWidget { }
    }

    Connections {
        target: Toast
        function onRequested(kind, text) {
            toastComponent.createObject(host, { kind: kind, text: text });
        }
    }
}
