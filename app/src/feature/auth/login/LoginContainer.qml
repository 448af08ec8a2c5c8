import QtQuick
import Kestory

// The card that holds the login form: at most 450 wide, in the theme's card colour, scaled
// by 1.1 on desktop and tablet.
Item {
    id: card
    objectName: "loginContainer"

    property LoginBloc bloc
    readonly property real padding: 28

    implicitWidth: 450
    implicitHeight: form.implicitHeight + 2 * card.padding
    scale: ContextExt.responsive(card.Window.width, 1.1, 1.0, 1.1)

    BoxShadow {
        anchors.fill: parent
        radius: 20
        color: Qt.rgba(0, 0, 0, 0.08)
        blur: 24
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.cardColor
    }

    LoginForm {
        id: form
        anchors.fill: parent
        anchors.margins: card.padding
        bloc: card.bloc
    }
}
