import QtQuick
import QtTest
import Tavelo
import TaveloTest

// The folder sheets against a stand-in library controller: the watchlist switch, the folder rows
// and their ticks following the controller's states, and the create-folder form.
Item {
    id: scene
    width: 480
    height: 900

    // What the sheets use of the library controller, recording the events they send. Its folders
    // are a real folders model; fill it with `playlists.assign([folder(...), ...])`.
    QtObject {
        id: library
        property var status: ({ loading: false, loaded: false })
        readonly property TestPlaylistList playlists: TestPlaylistList {}
        property var sent: []
        function togglePlaylistMedia(playlistId, media) { sent = sent.concat([["toggle", playlistId, media.id]]) }
        function createPlaylist(title, iconName) { sent = sent.concat([["create", title, iconName]]) }
    }

    property int watchlistToggles: 0

    WatchlistAndFoldersBottomSheet {
        id: foldersSheet
        libraryBloc: library
        media: ({ id: 27205, title: "Inception" })
        onWatchlistToggle: function() { scene.watchlistToggles++ }
    }

    CreatePlaylistBottomSheet {
        id: createSheet
        libraryBloc: library
    }

    SignalSpy {
        id: newFolderSpy
        target: foldersSheet
        signalName: "newFolderRequested"
    }

    // A folder in its stored form.
    function folder(id, title, icon, mediaIds) {
        return { id: id, title: title, iconName: icon, mediaItems: mediaIds.map(m => ({ id: m })) }
    }

    TestCase {
        name: "LibrarySheets"
        when: windowShown

        function child(parent, name) {
            const found = findChild(parent.contentItem, name)
            verify(found, name)
            return found
        }

        function openSheet(sheet) {
            sheet.open()
            tryCompare(sheet, "openness", 1)
        }

        function init() {
            library.status = { loading: false, loaded: false }
            library.playlists.assign([])
            library.sent = []
            scene.watchlistToggles = 0
            newFolderSpy.clear()
        }

        function cleanup() {
            for (const sheet of [foldersSheet, createSheet]) {
                sheet.close()
                tryCompare(sheet, "visible", false)
            }
        }

        function test_watchlistSwitchCallsTheCallerAndFlips() {
            foldersSheet.isInWatchlist = false
            openSheet(foldersSheet)
            const line = child(foldersSheet, "watchlistLine")
            const toggle = child(foldersSheet, "watchlistSwitch")
            compare(line.text, "Add to main Watchlist")
            compare(toggle.checked, false)

            mouseClick(toggle)
            compare(scene.watchlistToggles, 1)
            compare(line.text, "Saved to your Watchlist")
            compare(toggle.checked, true)
            compare(child(foldersSheet, "watchlistIcon").name, "bookmark")

            mouseClick(child(foldersSheet, "watchlistCard"), 40, 20)
            compare(scene.watchlistToggles, 2)
            compare(toggle.checked, false, "the card toggles too")

            // Opening again starts from the caller's flag.
            foldersSheet.close()
            tryCompare(foldersSheet, "visible", false)
            foldersSheet.isInWatchlist = true
            openSheet(foldersSheet)
            compare(line.text, "Saved to your Watchlist")
        }

        function test_folderListFollowsTheControllerStates() {
            openSheet(foldersSheet)
            verify(!child(foldersSheet, "noFoldersText").visible, "nothing before the first load")
            library.status = { loading: true, loaded: false }
            verify(child(foldersSheet, "foldersSpinner").visible)

            library.status = { loading: false, loaded: true }
            verify(child(foldersSheet, "noFoldersText").visible)
            compare(child(foldersSheet, "noFoldersText").text, "No custom folders created yet.")

            library.playlists.assign([folder("1", "Weekend Binge", "local_activity", []),
                                      folder("1733", "Mine", "favorite", [27205, 11]),
                                      folder("2", "Sci-Fi Masterpieces", "rocket_launch", [11])])
            const list = child(foldersSheet, "folderList")
            tryCompare(list, "count", 3)
            tryVerify(() => findChild(list, "folderRow_2"), 2000, "every row is made")
            verify(!child(foldersSheet, "noFoldersText").visible)
            const mine = child(foldersSheet, "folderRow_1733")
            verify(findChild(mine, "tick").checked, "the folder holds this title")
            verify(!findChild(child(foldersSheet, "folderRow_1"), "tick").checked)
            verify(!findChild(child(foldersSheet, "folderRow_2"), "tick").checked,
                   "another title is not this one")

            mouseClick(child(foldersSheet, "folderRow_1"))
            compare(library.sent, [["toggle", "1", 27205]])
            verify(!findChild(child(foldersSheet, "folderRow_1"), "tick").checked,
                   "the tick waits for the controller")
            const weekend = child(foldersSheet, "folderRow_1")
            library.playlists.assign([folder("1", "Weekend Binge", "local_activity", [27205]),
                                      folder("1733", "Mine", "favorite", [27205, 11]),
                                      folder("2", "Sci-Fi Masterpieces", "rocket_launch", [11])])
            tryVerify(() => findChild(child(foldersSheet, "folderRow_1"), "tick").checked)
            verify(child(foldersSheet, "folderRow_1") === weekend, "the row is updated, not rebuilt")
            compare(list.count, 3)
        }

        function test_newFolderClosesTheSheetAndAsksForTheCreateSheet() {
            openSheet(foldersSheet)
            mouseClick(child(foldersSheet, "newFolderButton"))
            compare(newFolderSpy.count, 1)
            tryCompare(foldersSheet, "visible", false)
        }

        function test_blankNamesKeepCreateDisabledAndNamesAreTrimmed() {
            openSheet(createSheet)
            const field = child(createSheet, "folderNameField")
            const button = child(createSheet, "createFolderButton")
            tryVerify(() => field.activeFocus, 1000, "the name field takes the focus")
            verify(!button.enabled)
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Space)
            compare(field.text, "   ")
            verify(!button.enabled, "spaces only")
            mouseClick(button)
            compare(library.sent, [])

            for (const key of ["L", "a", "t", "e", " ", " "])
                keyClick(key)
            verify(button.enabled)
            mouseClick(child(createSheet, "iconChoice_favorite"))
            compare(createSheet.selectedIcon, "favorite")
            mouseClick(button)
            compare(library.sent, [["create", "Late", "favorite"]])
            tryCompare(createSheet, "visible", false)

            // A fresh form on the next opening.
            openSheet(createSheet)
            compare(field.text, "")
            compare(createSheet.selectedIcon, "folder_rounded")
            verify(!button.enabled)
        }

        function test_footSpaceAddsOneHundredPixels() {
            createSheet.footSpace = false
            openSheet(createSheet)
            const foot = child(createSheet, "footSpace")
            compare(foot.height, 0)
            const without = createSheet.implicitHeight
            createSheet.footSpace = true
            tryCompare(foot, "height", 100)
            tryCompare(createSheet, "implicitHeight", without + 100)
            createSheet.footSpace = false
        }

        function test_helperOpensAndDisposesSheets() {
            const sheet = PlaylistSheets.showCreatePlaylist(scene, true)
            verify(sheet)
            compare(sheet.footSpace, true)
            tryCompare(sheet, "openness", 1)
            sheet.close()
            tryVerify(() => !sheet.visible)
        }
    }
}
