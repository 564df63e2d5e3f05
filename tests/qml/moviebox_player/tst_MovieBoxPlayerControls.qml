import QtQuick
import QtQuick.Controls
import QtTest
import Tavelo
import TaveloTest

Item {
    id: root
    width: 1280
    height: 720

    Component {
        id: controllerComponent
        MovieBoxPlayerScreenController {
            playerFactory: FakePlayerFactory {}
            args: ({ mediaId: 5, mediaType: "movie", title: "Film", subtitle: null,
                     seasonNumber: null, episodeNumber: null, startPositionMs: null })
        }
    }
    Component {
        id: seriesControllerComponent
        MovieBoxPlayerScreenController {
            playerFactory: FakePlayerFactory {}
            args: ({ mediaId: 9, mediaType: "tv", title: "Series", subtitle: "Season 1 • Episode 3",
                     seasonNumber: 1, episodeNumber: 3, startPositionMs: null })
        }
    }
    Component {
        id: desktopComponent
        DesktopMovieBoxPlayerUiOverlayContent { anchors.fill: parent }
    }
    Component {
        id: tvComponent
        TvMovieBoxPlayerUiOverlayContent { anchors.fill: parent }
    }
    Component {
        id: dialogComponent
        MovieBoxTvSettingsDialog {}
    }
    Component {
        id: drawerComponent
        MovieBoxGlassSettingsDrawer {}
    }

    SignalSpy {
        id: changeSpy
        signalName: "changeSourceRequested"
    }

    TestCase {
        name: "MovieBoxPlayerControls"
        when: windowShown

        function stream(url, provider, quality) {
            return { url: url, provider: provider, quality: quality, format: "mp4" }
        }

        // A controller playing one stream of `durationS` seconds with the given streams.
        function playing(component, sources, durationS, extra) {
            const screen = createTemporaryObject(component, root)
            const ready = Object.assign({ url: sources[0].url, sources: sources, currentIndex: 0 },
                                        extra || {})
            screen.applyReadyMap(ready)
            screen.player.simulateDuration(durationS)
            screen.player.simulateLoaded()
            return screen
        }

        function test_mKeyMutesAndRestores() {
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 600)
            const overlay = createTemporaryObject(desktopComponent, root, { screen: screen })
            overlay.forceActiveFocus()
            screen.setVolume(0.7)
            keyClick(Qt.Key_M)
            compare(screen.volume, 0)
            compare(screen.player.volume, 0)
            keyClick(Qt.Key_M)
            compare(screen.volume, 0.7)

            // The overlay made again (a resize) still knows the volume to restore.
            keyClick(Qt.Key_M)
            const again = createTemporaryObject(desktopComponent, root, { screen: screen })
            again.forceActiveFocus()
            keyClick(Qt.Key_M)
            compare(screen.volume, 0.7)

            // At 0 before any mute, M restores the default 0.5.
            const other = playing(controllerComponent, [stream("https://m.test/b.mp4", "Hindi", "1080P")], 600)
            const fresh = createTemporaryObject(desktopComponent, root, { screen: other })
            fresh.forceActiveFocus()
            other.setVolume(0)
            keyClick(Qt.Key_M)
            compare(other.volume, 0.5)
        }

        function test_pointerControlsHideWithTheScreensOneTimerAndComeBackOnActivity() {
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 600)
            const overlay = createTemporaryObject(desktopComponent, root, { screen: screen })
            overlay.forceActiveFocus()
            compare(screen.controls.hideAfterMs, 3000)
            screen.controls.hideAfterMs = 50
            screen.controls.poke()
            tryCompare(screen, "controlsVisible", false)
            verify(!overlay.cursorActive)
            mouseMove(findChild(overlay, "tapLayer"), 200, 200)
            verify(screen.controlsVisible)
            verify(overlay.cursorActive)
            // Paused: the controls come back and stay.
            tryCompare(screen, "controlsVisible", false)
            keyClick(Qt.Key_Space)
            verify(screen.controlsVisible)
            wait(150)
            verify(screen.controlsVisible)
        }

        function test_pointerKeysSeekTenSecondsAndEscapeGoesBack() {
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 6300)
            const overlay = createTemporaryObject(desktopComponent, root, { screen: screen })
            overlay.forceActiveFocus()
            screen.player.simulatePosition(100)
            keyClick(Qt.Key_Left)
            compare(screen.player.lastArguments("seek")[0], 90)
            keyClick(Qt.Key_Right)
            compare(screen.player.lastArguments("seek")[0], 100)
            keyClick(Qt.Key_Space)
            compare(screen.player.paused, true)
            keyClick(Qt.Key_Escape)
            verify(screen.isClosing)
        }

        // The settings button takes no keyboard focus: S opens the settings and tracks, Escape
        // closes them before it would leave.
        function test_pointerKeySOpensTheSettingsAndEscapeClosesThemFirst() {
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 600)
            const overlay = createTemporaryObject(desktopComponent, root, { screen: screen })
            overlay.forceActiveFocus()
            keyClick(Qt.Key_S)
            verify(screen.drawerOpen)
            compare(screen.settingsPage, "main")
            keyClick(Qt.Key_Escape)
            verify(!screen.drawerOpen)
            verify(!screen.isClosing)
            // A cycles the aspect ratio; N is nothing for a film.
            const aspect = screen.aspectRatio
            keyClick(Qt.Key_A)
            verify(screen.aspectRatio !== aspect)
            keyClick(Qt.Key_N)
            verify(!screen.isClosing)
        }

        function test_nextEpisodeButtonOnlyWithANextEpisode() {
            const film = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 600)
            const filmOverlay = createTemporaryObject(desktopComponent, root, { screen: film })
            verify(!findChild(filmOverlay, "nextEpisodeButton").visible)

            const series = playing(seriesControllerComponent, [stream("https://m.test/e3.mp4", "Hindi", "1080P")],
                                   1500, { seasonNumber: 1, episodeNumber: 3,
                                           seasonEpisodeCounts: { "1": 3, "2": 8 } })
            const seriesOverlay = createTemporaryObject(desktopComponent, root, { screen: series })
            verify(findChild(seriesOverlay, "nextEpisodeButton").visible)
            // N is the button's key: the episode stops and the next one is on its way.
            seriesOverlay.forceActiveFocus()
            keyClick(Qt.Key_N)
            compare(series.player.paused, true)

            const last = playing(seriesControllerComponent, [stream("https://m.test/e8.mp4", "Hindi", "1080P")],
                                 1500, { seasonNumber: 2, episodeNumber: 8,
                                         seasonEpisodeCounts: { "1": 3, "2": 8 } })
            const lastOverlay = createTemporaryObject(desktopComponent, root, { screen: last })
            verify(!findChild(lastOverlay, "nextEpisodeButton").visible)
        }

        function test_tvSeeksByTheDynamicStepWithBadgesReadingTenSeconds() {
            // 1 h 45 min: 30 s per press while hidden and on the row buttons; 15 s on the bar.
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 6300)
            screen.player.simulatePosition(1000)
            const overlay = createTemporaryObject(tvComponent, root, { screen: screen })
            screen.toggleControls()
            verify(!screen.controlsVisible)
            tryVerify(() => findChild(overlay, "tvKeyLayer").activeFocus)
            keyClick(Qt.Key_Left)
            compare(screen.player.lastArguments("seek")[0], 970)
            verify(screen.seekBackBadge)
            const back = findChild(overlay, "seekBackBadge")
            verify(back.shown)
            keyClick(Qt.Key_Right)
            compare(screen.player.lastArguments("seek")[0], 1000)

            keyClick(Qt.Key_Up) // shows the controls, focus on play/pause
            verify(screen.controlsVisible)
            tryVerify(() => findChild(overlay, "tvPlayButton").activeFocus)
            const bar = findChild(overlay, "tvSeekBar")
            bar.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(screen.player.lastArguments("seek")[0], 1015)
        }

        function test_tvPlayButtonDoesNothingWhileBuffering() {
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 600)
            const overlay = createTemporaryObject(tvComponent, root, { screen: screen })
            screen.player.simulateBuffering(true)
            const button = findChild(overlay, "tvPlayButton")
            verify(button.busy)
            const pausesBefore = screen.player.callCount("pause")
            button.activated()
            compare(screen.player.callCount("pause"), pausesBefore)
        }

        function test_tvDialogWithOneSourceOptionOpensOnQuality() {
            const screen = playing(controllerComponent,
                                   [stream("https://m.test/h720.mp4", "Hindi", "720P"),
                                    stream("https://m.test/h1080.mp4", "hindi dub", "1080P")], 600)
            compare(screen.sourceChoices.count, 1)
            const dialog = createTemporaryObject(dialogComponent, root, { screen: screen })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.category, "quality")
            verify(!findChild(dialog.contentItem, "category_source"))
            tryVerify(() => findChild(dialog.contentItem, "category_quality").activeFocus)
            dialog.close()

            const two = playing(controllerComponent,
                                [stream("https://m.test/h.mp4", "Hindi", "720P"),
                                 stream("https://m.test/o.mp4", "Original", "1080P")], 600)
            const dialog2 = createTemporaryObject(dialogComponent, root, { screen: two })
            dialog2.open()
            tryCompare(dialog2, "opened", true)
            compare(dialog2.category, "source")
            // Choosing an option closes the dialog and then changes the stream.
            const list = findChild(dialog2.contentItem, "streamChoiceList")
            verify(list.visible)
            tryCompare(list, "count", 2)
            const rows = [list.itemAtIndex(0), list.itemAtIndex(1)]
            compare(rows.map(r => r.text), ["Tavelo (Hindi)", "Tavelo (Original Language)"])
            compare(rows.map(r => r.selected), [true, false])
            changeSpy.clear()
            changeSpy.target = two
            rows[1].chosen()
            compare(changeSpy.count, 1)
            compare(changeSpy.signalArguments[0][0].url, "https://m.test/o.mp4")
            tryCompare(dialog2, "visible", false)
        }

        function test_tvDialogRowKeepsTheRemotesFocusWhenTheScreenChanges() {
            const screen = playing(controllerComponent,
                                   [stream("https://m.test/h720.mp4", "Hindi", "720P")], 600)
            const dialog = createTemporaryObject(dialogComponent, root, { screen: screen })
            dialog.open()
            tryCompare(dialog, "opened", true)
            const categories = Array.from(findChild(dialog.contentItem, "category_quality").parent.children)
            categories.find(c => c.objectName === "category_speed").forceActiveFocus()
            const list = findChild(dialog.contentItem, "optionList")
            tryCompare(list, "count", 6)
            tryVerify(() => list.itemAtIndex(3) !== null)
            const row = list.itemAtIndex(3)
            row.forceActiveFocus()
            verify(row.activeFocus)
            // The hide timer, buffering and a choice elsewhere all move the screen's state.
            screen.toggleControls()
            screen.player.simulateBuffering(true)
            screen.setPlaybackSpeed(1.5)
            compare(list.itemAtIndex(3), row)
            verify(row.activeFocus, "the focused row keeps the focus")
            compare(list.itemAtIndex(4).selected, true)
            compare(list.itemAtIndex(2).selected, false)
        }

        function test_drawerListsSourcesAndQualitiesOfTheStreams() {
            const screen = playing(controllerComponent,
                                   [stream("https://m.test/h720.mp4", "Hindi", "720P"),
                                    stream("https://m.test/h1080.mp4", "hindi dub", "1080P"),
                                    stream("https://m.test/o.mp4", "Original", "1080P")], 600)
            const drawer = createTemporaryObject(drawerComponent, root, { screen: screen })
            screen.openSettings()
            tryCompare(drawer, "opened", true)
            verify(findChild(drawer.contentItem, "tile_source"))
            const repeater = findChild(drawer.contentItem, "streamChoiceRepeater")
            const rows = () => Array.from({ length: repeater.count }, (_, i) => repeater.itemAt(i))

            screen.setSettingsPage("source")
            compare(rows().map(r => r.text), ["Hindi • 720P", "Original • 1080P"])
            compare(rows().map(r => r.selected), [true, false])

            screen.setSettingsPage("quality")
            compare(rows().map(r => r.text), ["1080P", "720P"])
            compare(rows().map(r => r.selected), [false, true])
            // A new current stream moves the tick on the rows shown.
            const shown = rows()
            screen.applyReadyMap({ url: "https://m.test/h1080.mp4", currentIndex: 1,
                                   sources: [stream("https://m.test/h720.mp4", "Hindi", "720P"),
                                             stream("https://m.test/h1080.mp4", "hindi dub", "1080P"),
                                             stream("https://m.test/o.mp4", "Original", "1080P")] })
            verify(rows().every((r, i) => r === shown[i]))
            compare(rows().map(r => r.selected), [true, false])

            // Choosing a row closes the drawer and asks for that stream.
            changeSpy.clear()
            changeSpy.target = screen
            rows()[1].clicked()
            compare(changeSpy.count, 1)
            compare(changeSpy.signalArguments[0][0].url, "https://m.test/h720.mp4")
            compare(changeSpy.signalArguments[0][0].quality, "720P")
            tryCompare(drawer, "visible", false)
        }

        function test_drawerShowsNoSourceTileWithOneSourceOption() {
            const screen = playing(controllerComponent,
                                   [stream("https://m.test/h720.mp4", "Hindi", "720P")], 600)
            const drawer = createTemporaryObject(drawerComponent, root, { screen: screen })
            screen.openSettings()
            tryCompare(drawer, "opened", true)
            verify(findChild(drawer.contentItem, "tile_quality"))
            verify(!findChild(drawer.contentItem, "tile_source"))
            screen.setSettingsPage("speed")
            compare(drawer.options("speed").map(o => o.label),
                    ["0.5x", "0.75x", "1.0x (Normal)", "1.25x", "1.5x", "2.0x"])
            // A choice closes the drawer and the page returns to "main".
            drawer.choose(drawer.options("speed")[4])
            compare(screen.playbackSpeed, 1.5)
            tryCompare(drawer, "visible", false)
            verify(!screen.drawerOpen)
            compare(screen.settingsPage, "main")
        }

        function test_drawerPagesScrollOnAShortWindow() {
            const screen = playing(controllerComponent,
                                   [stream("https://m.test/h720.mp4", "Hindi", "720P")], 600)
            // The height of a phone held sideways.
            const drawer = createTemporaryObject(drawerComponent, root, { screen: screen, height: 320 })
            screen.openSettings()
            tryCompare(drawer, "opened", true)
            screen.setSettingsPage("speed")
            const list = findChild(drawer.contentItem, "drawerOptionList")
            verify(list)
            tryVerify(() => list.contentHeight > list.height)
            const rows = findChild(drawer.contentItem, "optionRepeater")
            const last = rows.itemAt(rows.count - 1)
            compare(last.text, "2.0x")
            list.contentY = list.contentHeight - list.height
            const top = last.mapToItem(list, 0, 0).y
            verify(top >= 0 && top + last.height <= list.height + 0.5, "2.0x is in view")
            // The next page starts at its top again.
            screen.setSettingsPage("subtitles")
            compare(list.contentY, 0)
        }

        function test_volumeBadgeShowsWholePercent() {
            const screen = playing(controllerComponent, [stream("https://m.test/a.mp4", "Hindi", "1080P")], 600)
            const overlay = createTemporaryObject(desktopComponent, root, { screen: screen })
            const control = findChild(overlay, "volumeControl")
            screen.setVolume(0.35)
            verify(control.badgeShown)
            compare(findChild(control, "volumeBadgeText").text, "35%")
        }
    }
}
