import QtQuick
import QtQuick.Controls.Basic as Basic
import Kestory

// One field of the login form: the hint inside the field, an icon in front, a light grey fill
// with rounded corners and no border, the message of a failed check below. Spaces are removed
// as they are typed and at most `maximumLength` characters are taken. The text lives in a
// state machine's controller.
Column {
    id: field

    property TextEditingController controller
    property string hint
    // A glyph of the icon font, shown in front of the text.
    property string icon
    property int maximumLength: 32767
    property bool obscureText: false
    // The message under the field; empty while the field is valid.
    property string errorText
    // Items at the end of the field (the password's eye button).
    property alias trailing: trailingBox.data
    property alias input: input
    property alias inputMethodHints: input.inputMethodHints

    signal accepted()

    spacing: 4

    Basic.TextField {
        id: input
        objectName: field.objectName + "Input"
        width: field.width
        implicitHeight: 52
        leftPadding: 48
        rightPadding: trailingBox.children.length > 0 ? 48 : 16
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: 16
        color: Theme.textColor
        placeholderText: field.hint
        placeholderTextColor: Theme.hintColor
        selectionColor: Theme.alpha(Theme.primaryColor, 0.35)
        selectedTextColor: Theme.textColor
        maximumLength: field.maximumLength
        echoMode: field.obscureText ? TextInput.Password : TextInput.Normal
        passwordCharacter: "\u2022"
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

        onTextEdited: {
            const cleaned = input.text.replace(/\s/g, "");
            if (cleaned !== input.text) {
                const removedBeforeCursor = input.text.slice(0, input.cursorPosition).length
                                            - input.text.slice(0, input.cursorPosition).replace(/\s/g, "").length;
                const cursor = input.cursorPosition - removedBeforeCursor;
                input.text = cleaned;
                input.cursorPosition = cursor;
            }
            if (field.controller)
                field.controller.text = input.text;
        }
        onAccepted: field.accepted()

        background: Rectangle {
            radius: 10
            color: Theme.alpha(Theme.inkColor, 0.05)
        }

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: field.icon
            font.family: Theme.iconFontFamily
            font.pixelSize: 22
            color: input.activeFocus ? Theme.primaryColor : Theme.hintColor
        }

        Item {
            id: trailingBox
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 48
        }
    }

    // The controller's text reaches the field when the machine fills it (the remembered login).
    Connections {
        target: field.controller
        function onTextChanged() {
            if (input.text !== field.controller.text)
                input.text = field.controller.text;
        }
    }
    Component.onCompleted: {
        if (field.controller)
            input.text = field.controller.text;
    }

    Text {
        objectName: field.objectName + "Error"
        visible: field.errorText.length > 0
        leftPadding: 12
        width: field.width
        wrapMode: Text.Wrap
        text: field.errorText
        font.family: Theme.fontFamily
        font.pixelSize: 12
        color: Theme.errorColor
    }
}
