import QtQuick
import QtQuick.Controls
import QtTest
import Tavelo
import Tavelo.Video
import Tavelo.Player
import TaveloTest

Item {
    id: root
    width: 1280
    height: 720

    Component {
        id: filmComponent
        VideoPlayerScreenController {
            playerFactory: FakePlayerFactory {}
            args: ({ mediaId: 5, mediaType: "movie", title: "Film", subtitle: null,
                     seasonNumber: null, episodeNumber: null, startPositionMs: null,
                     streamUrl: null, isOffline: null })
        }
    }
    Component {
        id: pointerComponent
        PointerPlayerOverlay { anchors.fill: parent }
    }
    Component {
        id: tvComponent
        TvVideoPlayerUiOverlayContent { anchors.fill: parent }
    }
    Component {
        id: dialogComponent
        TvVideoPlayerSettingsDialog {}
    }
    Component {
        id: drawerComponent
        VideoPlayerGlassSettingsDrawer {}
    }

    SignalSpy {
        id: serverSpy
        signalName: "changeServerRequested"
    }

    TestCase {
        name: "VideoPlayerControls"
        when: windowShown

        function server(id, scraper) {
            return { id: id, name: scraper.toUpperCase(), scraper: scraper }
        }
        function source(id, quality) {
            return { id: id, orgUri: "https://cdn.test/" + id + ".mp4", quality: quality, label: "" }
        }

        // A film playing the first source of the first server, `durationS` seconds long.
        function playing(servers, sources, durationS) {
            const screen = createTemporaryObject(filmComponent, root)
            screen.applyReadyMap({ streamUrl: sources[0].orgUri, servers: servers, sources: sources })
            screen.player.simulateDuration(durationS)
            screen.player.simulateLoaded()
            return screen
        }

        function test_oneServerMeansNoServerTileAndTheDialogOpensOnQuality() {
            const screen = playing([server(1, "nitro")], [source("a", "720p"), source("b", "480p")], 600)
            const drawer = createTemporaryObject(drawerComponent, root, { screen: screen })
            screen.openSettings()
            tryCompare(drawer, "opened", true)
            verify(!findChild(drawer.contentItem, "tile_server"))
            verify(findChild(drawer.contentItem, "tile_source"))
            compare(drawer.tiles().map(t => t.value), ["720p", "Auto", "None", "Off", "1.0x"])
            drawer.close()
            tryCompare(drawer, "visible", false)

            const dialog = createTemporaryObject(dialogComponent, root, { screen: screen })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.category, "quality")
            verify(!findChild(dialog.contentItem, "category_server"))
            tryVerify(() => findChild(dialog.contentItem, "category_quality").activeFocus)
            compare(dialog.optionsFor("quality").map(o => o.label), ["720p", "480p"])
            compare(dialog.optionsFor("quality").map(o => o.selected), [true, false])
        }

        function test_severalServersAreOfferedAndChosenByName() {
            const screen = playing([server(1, "nitro"), server(6, "yomovies")], [source("a", "720p")], 600)
            const dialog = createTemporaryObject(dialogComponent, root, { screen: screen })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.category, "server")
            verify(!findChild(dialog.contentItem, "category_source"))
            const options = dialog.optionsFor("server")
            compare(options.map(o => o.label), ["NITRO", "YOMOVIES"])
            compare(options.map(o => o.selected), [true, false])
            serverSpy.clear()
            serverSpy.target = screen
            dialog.choose(options[1])
            compare(serverSpy.count, 1)
            tryCompare(dialog, "visible", false)

            const drawer = createTemporaryObject(drawerComponent, root, { screen: screen })
            screen.openSettings()
            tryCompare(drawer, "opened", true)
            verify(findChild(drawer.contentItem, "tile_server"))
            compare(drawer.tiles()[0].value, "NITRO")
        }

        function test_televisionSeeksTenSecondsEvenForALongFilm() {
            // Two hours: the MovieBox player would take 60 s steps; this one keeps 10 s.
            const screen = playing([server(1, "nitro")], [source("a", "720p")], 7300)
            screen.player.simulatePosition(1000)
            const overlay = createTemporaryObject(tvComponent, root, { screen: screen })
            screen.toggleControls()
            verify(!screen.controlsVisible)
            tryVerify(() => findChild(overlay, "tvKeyLayer").activeFocus)
            keyClick(Qt.Key_Left)
            compare(screen.player.lastArguments("seek")[0], 990)
            verify(findChild(overlay, "seekBackBadge").shown)
            keyClick(Qt.Key_Up)
            verify(screen.controlsVisible)
            tryVerify(() => findChild(overlay, "tvPlayButton").activeFocus)
            const bar = findChild(overlay, "tvSeekBar")
            bar.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(screen.player.lastArguments("seek")[0], 1000)
        }

        function test_aFilmHasNoNextEpisodeButton() {
            const screen = playing([server(1, "nitro")], [source("a", "720p")], 600)
            const overlay = createTemporaryObject(pointerComponent, root, { screen: screen })
            verify(!findChild(overlay, "nextEpisodeButton").visible)
            compare(findChild(overlay, "titleText").text, "Film")
        }
    }
}
