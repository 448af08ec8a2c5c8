import QtQuick
import Kestory

// A route whose screen is not built yet: a plain page that names it.
Rectangle {
    property var navigator
    property string routeName
    property var routeArgument

    color: "white"

    Text {
        objectName: "placeholderRouteName"
        anchors.centerIn: parent
        font.pixelSize: 32
        color: "#424242"
        text: routeName
    }
}
