import QtQuick
import Kestory

// Draws the navigator's stack: the top-most page and the dialogs above it. Every screen gets
// the navigator, the app's authentication state, its route name and its argument.
Item {
    id: host
    property Navigator navigator
    property AuthBloc auth

    // What the screens navigate with.
    NavigatorHandle {
        id: handle
        navigator: host.navigator
    }

    Repeater {
        model: host.navigator
        delegate: Loader {
            id: page
            required property int index
            required property string name
            required property var argument
            required property url screen
            required property bool isDialog

            anchors.fill: parent
            visible: index >= host.navigator.topPageIndex
            // A page below the front one keeps its state but takes no touches.
            enabled: index === host.navigator.depth - 1
            Component.onCompleted: setSource(screen, {
                navigator: handle, auth: host.auth, routeName: name, routeArgument: argument
            })
        }
    }
}
