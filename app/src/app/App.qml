import QtQuick
import Kestory

// The app root: the navigator, following the authentication state, under the toast host.
Item {
    id: root
    objectName: "appRoot"

    AppShell { id: shell }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    NavigatorHost {
        objectName: "navigatorHost"
        anchors.fill: parent
        navigator: shell.navigator
        auth: shell.auth
    }

    ToastHost { }

    // Sized by the keyboard it loads, which places itself at the bottom of the window.
    Loader {
        active: OnScreenKeyboard.builtIn
        source: "qrc:/qt/qml/Kestory/src/app/BuiltInKeyboard.qml"
    }
}
