import QtQuick
import Kestory

// The first page: the splash logo. Once its first frame is on screen it asks for a saved
// login; the app root replaces it when the answer arrives.
Screen {
    id: splash
    objectName: "splashScreen"

    property bool asked: false

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Image {
        objectName: "splashLogo"
        anchors.centerIn: parent
        width: 120
        height: 120
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: "qrc:/qt/qml/Kestory/assets/logo/ic_splash.png"
    }

    Connections {
        target: splash.Window.window
        enabled: !splash.asked
        function onFrameSwapped() {
            splash.asked = true
            if (splash.auth)
                splash.auth.startCheckAuthenticate()
        }
    }
}
