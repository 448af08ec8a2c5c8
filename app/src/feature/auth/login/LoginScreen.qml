import QtQuick
import Kestory

// "/login": the login card in the middle of the page. The page keeps its size when the
// on-screen keyboard opens; the centre area is lifted by the keyboard's height instead, so the
// card stays above it. A tap outside a field removes the keyboard focus.
Screen {
    id: screen
    objectName: "loginScreen"

    readonly property LoginBloc bloc: scope.bloc
    // The height of the on-screen keyboard over the window.
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

    LoginBlocScope { id: scope }

    // A faint wash of the brand colour behind the card.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 0.07) }
            GradientStop { position: 1; color: Theme.scaffoldBackgroundColor }
        }
    }

    Flickable {
        id: area
        objectName: "loginArea"
        anchors.fill: parent
        anchors.bottomMargin: area.lift
        property real lift: screen.keyboardHeight
        Behavior on lift { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        clip: true
        contentWidth: width
        contentHeight: Math.max(height, card.height * card.scale + 48)
        boundsBehavior: Flickable.StopAtBounds

        MouseArea {
            objectName: "loginUnfocusArea"
            width: area.contentWidth
            height: area.contentHeight
            onPressed: (mouse) => {
                screen.forceActiveFocus();
                Qt.inputMethod.hide();
            }
        }

        LoginContainer {
            id: card
            bloc: screen.bloc
            width: Math.min(450, area.width - 32)
            height: implicitHeight
            anchors.centerIn: parent
        }
    }
}
