import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Tavelo.Core
// The pointer overlay of both native players (every device but a television): a tap layer,
// loading spinner, up-next card, centre play button, top and bottom bars, and the keyboard.
// It keeps no state of its own: timers, keys and volume are the screen's. `screen` is a player
// screen controller; both offer the same properties and actions to it.
FocusScope {
    id: overlay

    required property QtObject screen
    // The pointer shows while the controls do; both go after the screen's hide spell.
    readonly property bool cursorActive: screen.controlsVisible
    readonly property bool playing: screen.isPlaying
    readonly property bool busy: screen.isBuffering || screen.isResolving || screen.isLoading

    focus: true

    function handleUserActivity() {
        if (!screen.isClosing && !screen.isSwitching)
            screen.controls.poke()
    }

    function toggleMute() {
        screen.toggleMute()
    }

    function toggleFullScreen() {
        screen.windowMode.toggleFullScreen()
    }

    // A paused video shows its controls.
    onPlayingChanged: {
        if (!playing && !screen.isClosing)
            screen.controls.poke()
    }

    Keys.onPressed: event => {
        overlay.handleUserActivity()
        event.accepted = screen.handleKey(event.key, event.modifiers)
        // The bar's buttons take no keyboard focus (Space is play and pause wherever the focus
        // is): S opens the settings and tracks, A changes the aspect ratio, N plays the next
        // episode when there is one.
        if (event.accepted || event.modifiers !== Qt.NoModifier)
            return
        if (event.key === Qt.Key_S) {
            screen.openSettings()
            event.accepted = true
        } else if (event.key === Qt.Key_A) {
            screen.cycleAspectRatio()
            event.accepted = true
        } else if (event.key === Qt.Key_N && screen.mediaType === "tv" && screen.hasNextEpisode) {
            screen.playNextEpisode()
            event.accepted = true
        }
    }
    Keys.onReleased: event => { overlay.handleUserActivity(); event.accepted = false }

    // 1. Taps and pointer movement.
    MouseArea {
        id: tapLayer
        objectName: "tapLayer"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: overlay.cursorActive ? Qt.ArrowCursor : Qt.BlankCursor
        // Qt repeats hover events for a pointer that has not moved whenever the scene under it
        // changes (every video frame, controls going away from under it): only a move is
        // activity, or the controls would come back as soon as they hide.
        property point lastPointer: Qt.point(-1, -1)
        function pointerAt(x, y) {
            if (x === lastPointer.x && y === lastPointer.y)
                return
            lastPointer = Qt.point(x, y)
            overlay.handleUserActivity()
        }
        onEntered: pointerAt(mouseX, mouseY)
        onPositionChanged: mouse => pointerAt(mouse.x, mouse.y)
        onClicked: {
            overlay.handleUserActivity()
            overlay.screen.toggleControls()
        }
    }

    // 2. Loading.
    Item {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: 96
        height: 96
        visible: overlay.busy && !overlay.screen.isClosing
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#8c000000"
            border.color: "#26ffffff"
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
            width: 56
            height: 56
            palette.dark: "white"
        }
        Text {
            textFormat: Text.PlainText
            anchors.top: parent.bottom
            anchors.topMargin: 14
            anchors.horizontalCenter: parent.horizontalCenter
            text: overlay.screen.resolvingMessage
            visible: text !== ""
            color: "white"
            font.pixelSize: 15
        }
    }

    // 3. Up next.
    Rectangle {
        objectName: "upNextCard"
        visible: overlay.screen.countdownActive
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 32
        anchors.bottomMargin: overlay.screen.controlsVisible ? 150 : 40
        width: 260
        height: upNextColumn.height + 32
        radius: 14
        color: "#e6141414"
        border.color: "#33ffffff"
        Column {
            id: upNextColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 6
            Text {
                textFormat: Text.PlainText
                text: "UP NEXT EPISODE"
                color: AppTheme.primary
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.2
            }
            Text {
                textFormat: Text.PlainText
                text: "Episode " + (overlay.screen.episodeNumber + 1)
                color: "white"
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "playNowButton"
                width: parent.width
                text: "Play Now (" + overlay.screen.countdownSeconds + ")"
                enabled: overlay.screen.hasNextEpisode
                focusPolicy: Qt.NoFocus
                onClicked: overlay.screen.playNextEpisode()
            }
        }
    }

    // 4. Centre play / pause.
    PlayerIconButton {
        objectName: "centrePlayButton"
        anchors.centerIn: parent
        visible: overlay.screen.controlsVisible && !overlay.screen.isBuffering
                 && !overlay.screen.isResolving && !overlay.busy
        glyphSize: 44
        glyph: overlay.screen.isPlaying ? "pause" : "play"
        background: Rectangle { radius: width / 2; color: "#66000000" }
        onClicked: {
            overlay.handleUserActivity()
            overlay.screen.togglePlayPause()
        }
    }

    // 5. Bars.
    Item {
        id: bars
        anchors.fill: parent
        visible: overlay.screen.controlsVisible && !overlay.screen.isClosing

        Rectangle {
            id: topBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 96
            gradient: Gradient {
                GradientStop { position: 0; color: "#b3000000" }
                GradientStop { position: 1; color: "transparent" }
            }
            PlayerIconButton {
                id: backButton
                objectName: "backButton"
                anchors { left: parent.left; leftMargin: 16; top: parent.top; topMargin: 16 }
                glyph: "back"
                onClicked: overlay.screen.back()
            }
            Column {
                anchors { left: backButton.right; leftMargin: 12; right: parent.right; rightMargin: 24
                          verticalCenter: backButton.verticalCenter }
                Text {
                    objectName: "titleText"
                    textFormat: Text.PlainText
                    width: parent.width
                    text: overlay.screen.title
                    color: "white"
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: overlay.screen.subtitle
                    visible: text !== ""
                    color: "#ccffffff"
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
            }
        }

        Rectangle {
            id: bottomBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 130
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: "#cc000000" }
            }

            Row {
                id: timeRow
                anchors { left: parent.left; right: parent.right; bottom: buttonRow.top
                          leftMargin: 24; rightMargin: 24; bottomMargin: 2 }
                spacing: 12
                height: 30
                Text {
                    id: positionText
                    objectName: "positionText"
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: overlay.screen.formatDuration(overlay.screen.positionMs)
                    color: "white"
                    font.pixelSize: 13
                }
                Slider {
                    id: positionSlider
                    objectName: "positionSlider"
                    readonly property real maxValue: Math.max(1, overlay.screen.durationMs)
                    anchors.verticalCenter: parent.verticalCenter
                    width: timeRow.width - positionText.width - durationText.width - 2 * timeRow.spacing
                    from: 0
                    to: overlay.screen.durationMs > 0 ? overlay.screen.durationMs : 1
                    focusPolicy: Qt.NoFocus
                    onMoved: overlay.screen.seekTo(Math.round(value))
                    Binding on value {
                        when: !positionSlider.pressed
                        value: Math.min(Math.max(overlay.screen.positionMs, 0), positionSlider.to)
                        restoreMode: Binding.RestoreNone
                    }
                    background: Rectangle {
                        x: positionSlider.leftPadding
                        y: positionSlider.topPadding + positionSlider.availableHeight / 2 - height / 2
                        width: positionSlider.availableWidth
                        height: 4
                        radius: 2
                        color: "#40ffffff"
                        Rectangle {
                            objectName: "bufferedMark"
                            width: parent.width * Math.min(1, Math.max(0, overlay.screen.bufferedMs / positionSlider.to))
                            height: parent.height
                            radius: 2
                            color: "#80ffffff"
                        }
                        Rectangle {
                            width: positionSlider.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: AppTheme.primary
                        }
                    }
                    handle: Rectangle {
                        x: positionSlider.leftPadding + positionSlider.visualPosition * (positionSlider.availableWidth - width)
                        y: positionSlider.topPadding + positionSlider.availableHeight / 2 - height / 2
                        width: 14; height: 14; radius: 7
                        color: AppTheme.primary
                    }
                }
                Text {
                    id: durationText
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: overlay.screen.formatDuration(overlay.screen.durationMs)
                    color: "white"
                    font.pixelSize: 13
                }
            }

            Item {
                id: buttonRow
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                          leftMargin: 16; rightMargin: 16; bottomMargin: 12 }
                height: 48
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    PlayerIconButton {
                        objectName: "playPauseButton"
                        glyph: overlay.screen.isPlaying ? "pause" : "play"
                        onClicked: overlay.screen.togglePlayPause()
                    }
                    YoutubeVolumeControl {
                        objectName: "volumeControl"
                        volume: overlay.screen.volume
                        onVolumeRequested: value => overlay.screen.setVolume(value)
                        onMuteToggled: overlay.toggleMute()
                    }
                    PlayerIconButton {
                        glyph: "rewind"
                        tip: "Rewind 10s (-10s)"
                        onClicked: overlay.screen.seekBy(-10)
                    }
                    PlayerIconButton {
                        glyph: "forward"
                        tip: "Fast Forward 10s (+10s)"
                        onClicked: overlay.screen.seekBy(10)
                    }
                    Button {
                        objectName: "nextEpisodeButton"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: overlay.screen.mediaType === "tv" && overlay.screen.hasNextEpisode
                        text: "Next Episode"
                        flat: true
                        focusPolicy: Qt.NoFocus
                        palette.buttonText: "white"
                        onClicked: overlay.screen.playNextEpisode()
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    PlayerIconButton {
                        glyph: "fullscreen"
                        tip: "Toggle Fullscreen"
                        onClicked: overlay.toggleFullScreen()
                    }
                    PlayerIconButton {
                        glyph: "aspect"
                        tip: "Aspect Ratio Mode"
                        onClicked: overlay.screen.cycleAspectRatio()
                    }
                    PlayerIconButton {
                        objectName: "settingsButton"
                        glyph: "settings"
                        tip: "Player Settings & Tracks"
                        onClicked: overlay.screen.openSettings()
                    }
                }
            }
        }
    }
}
