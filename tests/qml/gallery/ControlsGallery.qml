// The shared controls side by side, for screenshots:
//     build/bin/qml-shot tests/qml/gallery/ControlsGallery.qml controls.png 1280 896 1500
import QtQuick
import QtQuick.Layouts
import Kestory

Rectangle {
    id: page
    color: Theme.scaffoldBackgroundColor

    property bool remember: true
    property bool agree: false
    property string channel: "sms"

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 64

        ColumnLayout {
            id: column
            x: 32
            y: 32
            width: page.width - 64
            spacing: 24

            Text {
                text: "Tamsel Checkin controls — " + (Responsive.isDesktop(page.width) ? "desktop"
                      : Responsive.isTablet(page.width) ? "tablet" : "mobile")
                font: Theme.appBarTheme.titleTextStyle.font
                color: Theme.appBarTheme.titleTextStyle.color
            }

            Flow {
                Layout.fillWidth: true
                spacing: 24
                CustomButton { text: "CHECK IN"; size: Qt.size(220, 56); radius: 28; pressedAction: () => {} }
                CustomButton { text: "Ink button"; size: Qt.size(180, 56); radius: 12; color: Theme.inkColor; pressedAction: () => {} }
                CustomButton { text: "Disabled"; size: Qt.size(180, 56); radius: 12 }
                SubmitButton { text: "LOGIN"; size: Qt.size(220, 56); radius: 28; pressedAction: () => {} }
                SubmitButton { text: "LOGIN"; size: Qt.size(220, 56); radius: 28; isLoading: true; pressedAction: () => {} }
                CustomButton {
                    size: Qt.size(200, 56); radius: 28; centered: false; pressedAction: () => {}
                    Row {
                        spacing: 8
                        Text { text: "\uF12C"; font.family: Theme.iconFontFamily; font.pixelSize: 22; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "Left aligned"; font.family: Theme.fontFamily; font.pixelSize: 16; font.weight: Font.DemiBold; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 16
                Repeater {
                    model: ["1", "2", "3", "4", "5"]
                    ScaleTransitionButton {
                        CustomButton { text: modelData; size: Qt.size(72, 72); radius: 36; color: Theme.inkColor; pressedAction: () => {} }
                    }
                }
            }

            Row {
                spacing: 32
                Row {
                    CustomCheckbox { value: page.agree; changedAction: (v) => page.agree = v }
                    CustomCheckbox { value: true; changedAction: (v) => {} }
                    CustomCheckbox { value: false }
                }
                CustomCheckboxListTile {
                    width: 260
                    title: "Remember password"
                    controlSide: CustomCheckboxListTile.Leading
                    value: page.remember
                    changedAction: (v) => page.remember = v
                }
                CustomCheckboxListTile {
                    width: 260
                    title: "Trailing box"
                    value: false
                    changedAction: (v) => {}
                }
            }

            Row {
                spacing: 8
                Repeater {
                    model: ["sms", "email", "none"]
                    Row {
                        CustomRadio { value: modelData; groupValue: page.channel; changedAction: (v) => page.channel = v
                                      anchors.verticalCenter: parent.verticalCenter }
                        Text { text: modelData; font: Theme.textTheme.bodyLarge.font; color: Theme.textColor
                               anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: 200
                PopupButton {
                    id: menuButton
                    objectName: "menuButton"
                    anchors.right: parent.right
                    menu: Component {
                        ColumnLayout {
                            spacing: 0
                            PopupItemButton { Layout.fillWidth: true; glyph: "\uF2FD"; text: "About"; tapAction: () => {} }
                            PopupItemButton { Layout.fillWidth: true; glyph: "\uF493"; text: "Settings"; tapAction: () => {} }
                            PopupItemButton { Layout.fillWidth: true; glyph: "\uF343"; text: "Log out"; tapAction: () => {} }
                        }
                    }
                }
                Timer { interval: 300; running: true; onTriggered: menuButton.showPopup() }
            }
        }
    }
    ToastHost { }
}
