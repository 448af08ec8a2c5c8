import QtQuick
import QtQuick.Templates as T
import Kestory

// The login form: logo, username, password, "Remember password", the login button and the
// "Forgot password?" link. The fields are checked only on submit. While a login is in flight
// the whole form takes no touch; every state that carries an error shows it as a toast.
Item {
    id: form
    objectName: "loginForm"

    property LoginBloc bloc
    readonly property bool isLoading: form.bloc ? form.bloc.state.isLoading : false

    // Checks both fields, then logs in with the focus removed from the fields.
    function submit() {
        if (!form.bloc || form.isLoading)
            return;
        usernameField.errorText = form.bloc.usernameError(form.bloc.usernameController.text);
        passwordField.errorText = form.bloc.passwordError(form.bloc.passwordController.text);
        if (usernameField.errorText.length > 0 || passwordField.errorText.length > 0)
            return;
        form.forceActiveFocus();
        Qt.inputMethod.hide();
        form.bloc.login();
    }

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Connections {
        target: form.bloc
        function onStateChanged() {
            if (form.bloc.state.hasError)
                Toast.error(form.bloc.state.error);
        }
    }

    Column {
        id: column
        width: form.width

        Image {
            objectName: "loginLogo"
            width: column.width
            height: ContextExt.responsive(form.Window.width, 48, 42, 48)
            sourceSize.height: 2 * height
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: "qrc:/qt/qml/Kestory/assets/logo/logo_hoz.png"
        }

        Item { width: 1; height: 24 }

        LoginTextField {
            id: usernameField
            objectName: "usernameField"
            width: form.width
            controller: form.bloc ? form.bloc.usernameController : null
            hint: "Username"
            icon: "\uF009"
            maximumLength: LoginBloc.UsernameMaxLength
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            input.EnterKey.type: Qt.EnterKeyNext
            onAccepted: passwordField.input.forceActiveFocus()
        }

        Item { width: 1; height: 12 }

        LoginTextField {
            id: passwordField
            objectName: "passwordField"
            width: form.width
            controller: form.bloc ? form.bloc.passwordController : null
            hint: "Password"
            icon: "\uF33E"
            maximumLength: LoginBloc.PasswordMaxLength
            obscureText: form.bloc ? form.bloc.state.obscureText : true
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
            input.EnterKey.type: Qt.EnterKeySend
            onAccepted: form.submit()

            trailing: T.AbstractButton {
                id: eye
                objectName: "passwordEye"
                anchors.fill: parent
                focusPolicy: Qt.NoFocus
                onClicked: form.bloc.toggle()
                Accessible.name: passwordField.obscureText ? "Show password" : "Hide password"
                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // A crossed-out eye while hidden, an open eye while shown.
                    text: passwordField.obscureText ? "\uF209" : "\uF208"
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 22
                    color: eye.pressed ? Theme.primaryColor : Theme.hintColor
                }
            }
        }

        CustomCheckboxListTile {
            objectName: "rememberPassword"
            width: form.width
            title: "Remember password"
            controlSide: CustomCheckboxListTile.Leading
            value: form.bloc ? form.bloc.state.savePassword : true
            changedAction: (ticked) => form.bloc.save()
        }

        Item { width: 1; height: 12 }

        SubmitButton {
            objectName: "loginButton"
            width: form.width
            size: Qt.size(100, 48)
            text: "Login"
            font.pixelSize: 16
            font.weight: Font.Bold
            isLoading: form.isLoading
            pressedAction: () => form.submit()
        }

        Item { width: 1; height: 8 }

        T.AbstractButton {
            id: forgot
            objectName: "forgotPassword"
            anchors.right: parent.right
            padding: 8
            rightPadding: 0
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            focusPolicy: Qt.NoFocus
            // Shown for the look of a login card; it starts nothing.
            contentItem: Text {
                text: "Forgot password?"
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.underline: true
                color: forgot.pressed ? Theme.textColor : "#8A8A8A"
            }
        }
    }

    // While a login is in flight the form swallows every touch.
    MouseArea {
        objectName: "loginBusyBlocker"
        anchors.fill: parent
        enabled: form.isLoading
        acceptedButtons: Qt.AllButtons
        preventStealing: true
    }
}
