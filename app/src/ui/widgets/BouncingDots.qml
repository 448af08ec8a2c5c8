import QtQuick
import Kestory

// A busy indicator: three dots that grow and shrink one after another, in a loop.
Item {
    id: dots

    property color color: "white"
    property real dotSize: 20
    // One full cycle of the three dots.
    property int cycleMs: 1400
    property bool running: visible

    implicitHeight: dotSize
    implicitWidth: 2 * implicitHeight

    Row {
        anchors.centerIn: parent
        spacing: dots.dotSize * 0.3

        Repeater {
            model: 3
            Item {
                width: dots.dotSize
                height: dots.dotSize

                // Sized rather than scaled: the software renderer keeps a sized circle round.
                Rectangle {
                    objectName: "bouncingDot"
                    property real grow: 0
                    anchors.centerIn: parent
                    width: dots.dotSize * grow
                    height: width
                    radius: width / 2
                    color: dots.color

                    // Each dot grows and shrinks once per cycle, a sixth of a cycle after the previous one.
                    SequentialAnimation on grow {
                        paused: !dots.running
                        PauseAnimation { duration: index * dots.cycleMs / 6 }
                        SequentialAnimation {
                            loops: Animation.Infinite
                            NumberAnimation { from: 0; to: 1; duration: dots.cycleMs / 2; easing.type: Easing.InOutQuad }
                            NumberAnimation { from: 1; to: 0; duration: dots.cycleMs / 2; easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }
        }
    }
}
