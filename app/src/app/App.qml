import QtQuick
import Kestory

// The app root: for now an empty page under the toast host.
Item {
    id: root
    objectName: "appRoot"

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    ToastHost { }
}
