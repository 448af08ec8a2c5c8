import QtQuick
import QtQuick.Templates as T
import Kestory

// The surface of a popup menu, opened by Popups.showPopup under the control it belongs to:
// a white card with rounded corners and two shadows, the content in a vertically scrolling
// area with 8 px above and below, fading in as it opens. A tap outside closes it.
T.Popup {
    id: popup
    objectName: "customPopup"

    // The anchor in the coordinates of the parent (the window's content item).
    property rect anchorRect
    property Component contentComponent
    property real radius: 16
    property bool rightToLeft: false

    readonly property size overlaySize: Qt.size(parent ? parent.width : 0, parent ? parent.height : 0)
    readonly property size room: PopupLayout.maxSizeIn(popup.overlaySize)
    readonly property point place: PopupLayout.place(popup.anchorRect, popup.overlaySize,
                                                     Qt.size(popup.width, popup.height), popup.rightToLeft)

    x: popup.place.x
    y: popup.place.y
    width: Math.min(popup.implicitWidth, popup.room.width)
    height: Math.min(popup.implicitHeight, popup.room.height)
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 16
    padding: 0
    topPadding: 8
    bottomPadding: 8
    modal: false
    dim: false
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 100; easing.type: Easing.Linear }
    }

    background: Item {
        BoxShadow {
            anchors.fill: parent
            radius: popup.radius
            color: Qt.rgba(0, 0, 0, 0.2)
            blur: 16
        }
        BoxShadow {
            anchors.fill: parent
            radius: popup.radius
            color: Theme.alpha(Theme.primaryColor, 0.1)
            blur: 12
        }
        Rectangle {
            anchors.fill: parent
            radius: popup.radius
            color: Theme.cardColor
        }
    }

    contentItem: Flickable {
        id: scroller
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        contentWidth: width
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: content
            objectName: "popupContent"
            width: scroller.width
            sourceComponent: popup.contentComponent
        }
    }
}
