import QtQuick
import Tavelo.Core
// The television overlay's seek bar: played and buffered parts, a thumb while focused, Left and
// Right seek by `step` seconds, select plays or pauses. Any key on it keeps the controls shown.
// `screen` is a player screen controller (positions, seekBy, togglePlayPause, keepControlsAlive).
Item {
    id: bar

    required property QtObject screen
    readonly property real played: screen.durationMs < 1 ? 0
                                   : Math.min(1, Math.max(0, screen.positionMs / screen.durationMs))
    readonly property real buffered: screen.durationMs < 1 ? 0
                                     : Math.min(1, Math.max(0, screen.bufferedMs / screen.durationMs))
    property int step: 15

    activeFocusOnTab: true
    implicitHeight: 24

    onActiveFocusChanged: {
        if (activeFocus)
            screen.keepControlsAlive()
    }

    Keys.onPressed: event => {
        screen.keepControlsAlive()
        const action = RemoteKeys.action(event.key, event.modifiers)
        switch (action) {
        case RemoteKeys.Down:
            event.accepted = true; break
        case RemoteKeys.Left:
            screen.seekBy(-step); event.accepted = true; break
        case RemoteKeys.Right:
            screen.seekBy(step); event.accepted = true; break
        case RemoteKeys.Activate:
            screen.togglePlayPause(); event.accepted = true; break
        default:
            // Up travels on to the region, which moves the focus up.
            event.accepted = false
        }
    }

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: bar.activeFocus ? 8 : 4
        radius: height / 2
        color: "#40ffffff"
        Rectangle {
            width: parent.width * bar.buffered
            height: parent.height
            radius: parent.radius
            color: "#80ffffff"
        }
        Rectangle {
            width: parent.width * bar.played
            height: parent.height
            radius: parent.radius
            color: AppTheme.primary
        }
    }
    Rectangle {
        visible: bar.activeFocus
        width: 18; height: 18; radius: 9
        color: AppTheme.primary
        border.color: "white"
        border.width: 2
        anchors.verticalCenter: parent.verticalCenter
        x: track.width * bar.played - width / 2
    }
}
