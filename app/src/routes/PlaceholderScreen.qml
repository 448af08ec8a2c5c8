import QtQuick
import Kestory

// A route whose screen is not built yet: a plain page that names it.
Screen {
    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Text {
        objectName: "placeholderRouteName"
        anchors.centerIn: parent
        font.pixelSize: 32
        color: "#424242"
        text: routeName
    }
}
