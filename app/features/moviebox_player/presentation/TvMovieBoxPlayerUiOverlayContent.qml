import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Video
import Tavelo.MovieBoxPlayer
// The television overlay of the MovieBox player, driven by the remote control. While the
// controls are hidden a key layer seeks and shows them; while shown they sit in the focus region
// "tv_overlay_controls_region" over the dimmed video. The settings dialog counts as shown controls.
FocusScope {
    id: overlay

    required property MovieBoxPlayerScreenController screen
    property bool dialogOpen: false
    readonly property bool controlsShown: screen.controlsVisible || dialogOpen
    readonly property bool busy: screen.isBuffering || screen.isResolving
    readonly property int step: screen.dynamicSeekSeconds

    focus: true

    function showTvSettingsDialog() {
        dialogOpen = true
        screen.openSettings()
        settingsDialog.open()
    }

    function placeFocus() {
        if (countdownButton.visible)
            countdownButton.forceActiveFocus()
        else if (controlsShown)
            playButton.forceActiveFocus()
        else
            keyLayer.forceActiveFocus()
    }

    onControlsShownChanged: Qt.callLater(placeFocus)
    Component.onCompleted: Qt.callLater(placeFocus)

    // 1. Keys and taps while the controls are hidden.
    Item {
        id: keyLayer
        objectName: "tvKeyLayer"
        anchors.fill: parent
        focus: !overlay.controlsShown
        Keys.enabled: !overlay.controlsShown
        Keys.onPressed: event => {
            switch (RemoteKeys.action(event.key, event.modifiers)) {
            case RemoteKeys.Activate:
            case RemoteKeys.Up:
            case RemoteKeys.Down:
                overlay.screen.toggleControls(); event.accepted = true; return
            case RemoteKeys.Left:
                overlay.screen.seekBy(-overlay.step); event.accepted = true; return
            case RemoteKeys.Right:
                overlay.screen.seekBy(overlay.step); event.accepted = true; return
            }
            if (RemoteKeys.playerAction(event.key, event.modifiers) === RemoteKeys.TogglePlay) {
                overlay.screen.toggleControls()
                event.accepted = true
                return
            }
            event.accepted = false
        }
        MouseArea {
            anchors.fill: parent
            onClicked: overlay.screen.toggleControls()
        }
    }

    // 2. Seek badges.
    SeekRippleBadge {
        objectName: "seekBackBadge"
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width / 4 - width / 2
        shown: overlay.screen.seekBackBadge && !overlay.controlsShown
               && !overlay.screen.isClosing && !overlay.screen.isSwitching
    }
    SeekRippleBadge {
        objectName: "seekForwardBadge"
        forward: true
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width * 3 / 4 - width / 2
        shown: overlay.screen.seekForwardBadge && !overlay.controlsShown
               && !overlay.screen.isClosing && !overlay.screen.isSwitching
    }

    // 4. Controls (under the up-next card).
    Rectangle {
        anchors.fill: parent
        color: "#d1000000"
        visible: overlay.controlsShown
    }
    FocusRegion {
        id: controlsRegion
        objectName: "tvControlsRegion"
        regionName: "tv_overlay_controls_region"
        anchors.fill: parent
        visible: overlay.controlsShown
        enabled: overlay.controlsShown
        focus: overlay.controlsShown

        Row {
            id: topRow
            anchors { left: parent.left; top: parent.top; leftMargin: 48; topMargin: 40 }
            spacing: 20
            PlayerTvButton {
                objectName: "tvBackButton"
                glyph: "back"
                glyphSize: 26
                onActivated: overlay.screen.back()
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: overlay.width - 200
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: overlay.screen.title
                    color: "white"
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    textFormat: Text.PlainText
                    text: overlay.screen.subtitle
                    visible: text !== ""
                    color: "#ccffffff"
                    font.pixelSize: 18
                }
            }
        }

        Row {
            id: centreRow
            anchors.centerIn: parent
            spacing: 36
            PlayerTvButton {
                objectName: "tvRewindButton"
                anchors.verticalCenter: parent.verticalCenter
                glyph: "rewind"
                onActivated: overlay.screen.seekBy(-overlay.step)
            }
            PlayerTvButton {
                id: playButton
                objectName: "tvPlayButton"
                anchors.verticalCenter: parent.verticalCenter
                glyphSize: 44
                glyph: overlay.screen.isPlaying ? "pause" : "play"
                busy: overlay.busy
                onActivated: {
                    if (!overlay.busy)
                        overlay.screen.togglePlayPause()
                }
            }
            PlayerTvButton {
                objectName: "tvForwardButton"
                anchors.verticalCenter: parent.verticalCenter
                glyph: "forward"
                onActivated: overlay.screen.seekBy(overlay.step)
            }
            PlayerTvButton {
                objectName: "tvSettingsButton"
                anchors.verticalCenter: parent.verticalCenter
                glyph: "settings"
                onActivated: overlay.showTvSettingsDialog()
            }
        }

        Text {
            textFormat: Text.PlainText
            anchors { top: centreRow.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
            visible: overlay.screen.isResolving && text !== ""
            text: overlay.screen.resolvingMessage
            color: "white"
            font.pixelSize: 18
        }

        Row {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                      leftMargin: 48; rightMargin: 48; bottomMargin: 48 }
            spacing: 20
            Text {
                id: tvPosition
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: overlay.screen.formatDuration(overlay.screen.positionMs)
                color: "white"
                font.pixelSize: 18
            }
            TvSeekBar {
                objectName: "tvSeekBar"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - tvPosition.width - tvDuration.width - 2 * parent.spacing
                screen: overlay.screen
            }
            Text {
                id: tvDuration
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: overlay.screen.formatDuration(overlay.screen.durationMs)
                color: "white"
                font.pixelSize: 18
            }
        }
    }

    // 3. Up next.
    Rectangle {
        objectName: "tvUpNextCard"
        visible: overlay.screen.countdownActive
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 48; bottomMargin: 110 }
        width: 300
        height: upNext.height + 36
        radius: 18
        color: "#f0141414"
        border.color: "#33ffffff"
        onVisibleChanged: Qt.callLater(overlay.placeFocus)
        Column {
            id: upNext
            anchors.centerIn: parent
            width: parent.width - 36
            spacing: 8
            Text { textFormat: Text.PlainText; text: "Up Next"; color: AppTheme.primary; font.pixelSize: 15; font.weight: Font.Bold }
            Text {
                textFormat: Text.PlainText
                text: "Episode " + (overlay.screen.episodeNumber + 1)
                color: "white"
                font.pixelSize: 22
                font.weight: Font.DemiBold
            }
            PlayerTvButton {
                id: countdownButton
                objectName: "tvPlayNowButton"
                visible: overlay.screen.countdownActive && overlay.screen.hasNextEpisode
                focusScale: 1.05
                text: "Play Now (" + overlay.screen.countdownSeconds + ")"
                onActivated: overlay.screen.playNextEpisode()
            }
        }
    }

    MovieBoxTvSettingsDialog {
        id: settingsDialog
        screen: overlay.screen
        onClosed: {
            overlay.dialogOpen = false
            overlay.screen.closeSettings()
            Qt.callLater(overlay.placeFocus)
        }
    }
}
