import QtQuick
import QtTest
import Tavelo
import TaveloTest

// The library pages over stand-in controllers: the overview on phone, desktop and television, the
// watch history with its clear confirmation and the television preview, a folder page following
// the library, the watchlist's filter, and catalogue text shown as text.
Item {
    id: scene
    width: 1400
    height: 900

    Component { id: libraryBloc; FakeLibraryBloc {} }
    Component { id: watchlistBloc; FakeWatchlistBloc {} }
    Component { id: libraryScreen; LibraryScreen {} }
    Component { id: tvLibrary; TvLibraryScreen {} }
    Component { id: historyScreen; WatchHistoryScreen {} }
    Component { id: tvHistory; TvWatchHistoryScreen {} }
    Component { id: folderScreen; PlaylistDetailsScreen {} }
    Component { id: watchlistScreen; WatchlistScreen {} }
    Component { id: historyTile; HistoryTile {} }
    Component { id: posterTile; MediaPosterTile {} }

    TestCase {
        name: "LibraryScreens"
        when: windowShown

        function init() {
            AppTheme.updateThemeColors(true, "#69F0AE")
        }

        function findAll(item, name, out) {
            out = out || []
            if (!item || item.visible === false)
                return out
            if (item.objectName === name)
                out.push(item)
            const kids = item.children || []
            let contentSeen = false
            for (let i = 0; i < kids.length; ++i) {
                contentSeen = contentSeen || kids[i] === item.contentItem
                findAll(kids[i], name, out)
            }
            // Delegates of views live under their content item.
            if (item.contentItem && !contentSeen)
                findAll(item.contentItem, name, out)
            return out
        }
        function find(item, name) {
            const all = findAll(item, name)
            return all.length > 0 ? all[0] : null
        }
        function bloc(history) {
            const b = createTemporaryObject(libraryBloc, scene)
            b.refreshed(history || [])
            return b
        }

        function test_phoneOverviewListsFiveEntriesWithSeeAll() {
            const b = bloc([])
            const b6 = bloc([])
            b6.refreshed(b6.entries(6))
            const page = createTemporaryObject(libraryScreen, scene, { width: 420, height: 1400, bloc: b6 })
            compare(page.form, "phone")
            tryVerify(() => findAll(page, "historyTile").length === 5, 2000, "the first five entries")
            compare(find(page, "historyTile").item.id, 1)
            const heading = find(page, "historyHeading")
            verify(find(heading, "sectionAction").visible, "See All is offered")
            verify(find(page, "continueCover"), "the most recent entry as the cover")
            compare(find(page, "continueCover").item.id, 1)
            verify(!find(page, "noHistoryBox"))

            mouseClick(find(find(page, "historyTile"), "removeButton"))
            compare(b6.sent, [["remove", 1]])

            const empty = createTemporaryObject(libraryScreen, scene, { width: 420, height: 1400, bloc: b })
            compare(find(empty, "emptyBoxText").text, "No watch history recorded yet.")
            verify(!find(find(empty, "historyHeading"), "sectionAction"), "no See All without history")
            verify(!find(empty, "continueCover"))
        }

        function test_desktopOverviewShowsSixCardsAndEveryEntryInTheRow() {
            const b = bloc([])
            b.refreshed(b.entries(8, 1).map((e, i) => i === 1 ? Object.assign(e, { media_type: "tv", season_number: 2, episode_number: null }) : e))
            const page = createTemporaryObject(libraryScreen, scene, { width: 1400, height: 2400, bloc: b })
            compare(page.form, "desktop")
            tryVerify(() => findAll(page, "historyCard").length === 6, 2000, "at most six cards")
            compare(find(page, "continueWatchingCards").count, 8, "every entry in the row")
            const series = findAll(page, "historyCard")[1]
            compare(find(series, "kindText").text, "S2 \u2022 E1 \u2022 2024", "episode 1 when none is stored")
            compare(find(findAll(page, "historyCard")[0], "kindText").text, "Movie \u2022 2024")
        }

        // The desktop's history cards and folders are one Tab stop each: the arrow keys move the
        // focus between the cards, Delete stands for the buttons Tab no longer reaches.
        function test_desktopGridsAreOneTabStopWalkedWithTheArrowsAndDeleteRemoves() {
            const b = bloc([])
            b.refreshed(b.entries(8, 1), [b.folder("1", "Weekend Binge", []), b.folder("2", "Sci-Fi", [])])
            const page = createTemporaryObject(libraryScreen, scene, { width: 1400, height: 2400, bloc: b })
            tryVerify(() => findAll(page, "historyCard").length === 6)
            const grids = [{ name: "historyGrid", sent: card => ["remove", card.item.id] },
                           { name: "folderGrid", sent: card => ["delete", "2"] }]
            for (const g of grids) {
                const grid = find(page, g.name)
                verify(grid.activeFocusOnTab, g.name)
                grid.forceActiveFocus(Qt.TabFocusReason)
                const first = grid.currentItem
                verify(first.activeFocus && !first.activeFocusOnTab, g.name)
                keyClick(Qt.Key_Right)
                const second = grid.currentItem
                verify(second !== first && second.activeFocus, g.name)
                verify(find(second, "focusRing").visible, g.name)
                keyClick(Qt.Key_Delete)
                compare(b.sent[b.sent.length - 1], g.sent(second), g.name)
            }
            verify(!find(find(page, "folderRow_1"), "deleteButton").activeFocusOnTab)
        }

        function test_foldersRowsFollowTheControllerAndDeleteSendsTheEvent() {
            const b = bloc([])
            b.refreshed([], [b.folder("1", "Weekend Binge", []), b.folder("2", "Sci-Fi", [{ id: 11, media_type: "movie" }]),
                             b.folder("3", "Favourites", [])])
            const page = createTemporaryObject(libraryScreen, scene, { width: 420, height: 1400, bloc: b })
            tryVerify(() => find(page, "folderRow_2"))
            compare(find(find(page, "folderRow_2"), "folderCount").text, "1 items")
            mouseClick(find(find(page, "folderRow_2"), "deleteButton"))
            compare(b.sent, [["delete", "2"]])
            b.refreshed([], [b.folder("1", "Weekend Binge", []), b.folder("3", "Favourites", [])])
            tryVerify(() => !find(page, "folderRow_2"), 2000, "the row goes with the folder")
            verify(!find(page, "noFoldersBox"))
            b.refreshed([], [])
            compare(find(page, "noFoldersBox").text, "No custom folders created yet.")
        }

        function test_tvOverviewCountsAndFocusesTheFirstCard() {
            const b = bloc([])
            b.refreshed(b.entries(12))
            const page = createTemporaryObject(tvLibrary, scene, { width: 1400, height: 900, bloc: b })
            compare(find(page, "historyCountText").text, "12 History Items")
            compare(page.continueRow.count, 10, "the first ten")
            tryVerify(() => page.continueRow.itemAtIndex(0) && page.continueRow.itemAtIndex(0).activeFocus, 2000)
            b.refreshed([])
            compare(find(page, "emptyTitle").text, "No Watch History Found")
        }

        function test_clearingTheHistoryAsksFirst() {
            const b = bloc([])
            b.refreshed(b.entries(3))
            const page = createTemporaryObject(historyScreen, scene, { width: 1400, height: 900, bloc: b })
            const form = page.formItem
            tryVerify(() => findAll(page, "historyCard").length === 3)
            mouseClick(find(page, "clearAllHistoryButton"))
            const dialog = form.clearDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Clear Watch History?")
            compare(find(dialog.contentItem, "dialogText").text,
                    "This will permanently clear your entire watch history and continue watching queue.")
            mouseClick(find(dialog.contentItem, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(b.sent, [])

            mouseClick(find(page, "clearAllHistoryButton"))
            tryCompare(dialog, "opened", true)
            mouseClick(find(dialog.contentItem, "clearAllButton"))
            compare(b.sent, [["clear"]])
            tryCompare(dialog, "visible", false)

            b.refreshed([])
            compare(find(page, "emptyTitle").text, "No Watch History")
            compare(find(page, "emptyMessage").text, "Movies and TV series you stream will appear here.")
            verify(!find(page, "clearAllHistoryButton"))
        }

        function test_desktopHistoryGridFollowsTheEntriesAndTheArrowKeys() {
            const b = bloc([])
            b.refreshed(b.entries(10))
            const page = createTemporaryObject(historyScreen, scene, { width: 1400, height: 900, bloc: b })
            const grid = page.formItem.grid
            compare(grid.columns, 4)
            tryVerify(() => findAll(page, "historyCard").length === 10, 2000, "the last row shows two")
            compare(findAll(page, "historyCard")[9].item.id, 10)

            grid.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => grid.cardAt(0) && grid.cardAt(0).activeFocus, 2000, "Tab enters on the first card")
            keyClick(Qt.Key_Right)
            verify(grid.cardAt(1).activeFocus)
            keyClick(Qt.Key_Down)
            compare(grid.entryIndex, 5)
            compare(grid.cardAt(5).item.id, 6)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(grid.entryIndex, 9, "Down stops at the last entry")

            // The remove button sits on the card: its tap removes the entry and does not also open
            // the title.
            const where = Router.location
            const first = grid.cardAt(0)
            mouseMove(first, 20, 20)
            tryVerify(() => find(first, "removeButton"))
            mouseClick(find(first, "removeButton"))
            compare(b.sent, [["remove", 1]])
            compare(Router.location, where, "no title page opened under the button")

            // Cards show the new entries when the history changes without changing its length.
            b.refreshed(b.entries(10, 21))
            tryCompare(grid.cardAt(0).item, "id", 21)
            b.refreshed(b.entries(3))
            tryVerify(() => findAll(page, "historyCard").length === 3)
        }

        function test_phoneHistoryListsEveryEntry() {
            const b = bloc([])
            b.refreshed(b.entries(6))
            const page = createTemporaryObject(historyScreen, scene, { width: 420, height: 1400, bloc: b })
            tryVerify(() => findAll(page, "historyTile").length === 6)
            verify(find(page, "clearButton"))
            b.refreshed([])
            compare(find(page, "emptyMessage").text, "Movies and TV series you start streaming will show up here.")
            verify(!find(page, "clearButton"))
        }

        function test_tvPreviewFollowsTheFocusAndSurvivesARefresh() {
            const b = bloc([])
            b.refreshed(b.entries(5))
            const page = createTemporaryObject(tvHistory, scene, { width: 1400, height: 900, bloc: b })
            compare(b.sent, [["load"]], "asks for a fresh history on open")
            compare(page.previewItem.id, 1)
            tryVerify(() => page.grid.itemAtIndex(2))
            page.grid.itemAtIndex(2).forceActiveFocus()
            compare(page.previewItem.id, 3)
            compare(find(page, "previewTitle").text, "Title 3")
            compare(find(page, "previewSynopsis").text, "Overview 3")

            // A refresh that still holds the entry keeps it, whatever its place.
            b.refreshed([b.entry(4), b.entry(3, { overview: "" }), b.entry(1)])
            compare(page.previewItem.id, 3)
            compare(find(page, "previewSynopsis").text, "No synopsis available.", "its newest form")
            // Without it, the first entry.
            b.refreshed([b.entry(4), b.entry(1)])
            compare(page.previewItem.id, 4)
            b.refreshed([])
            compare(page.previewItem, null)
            compare(find(page, "emptyTitle").text, "No Watch History")
        }

        function test_folderPageFollowsTheLatestLoadAndFilters() {
            const b = bloc([])
            const movies = [{ id: 11, title: "Alien", media_type: "movie" }, { id: 12, title: "Heat", media_type: "movie" }]
            b.refreshed([], [b.folder("7", "Mine", movies)])
            const handed = b.playlistById("7")
            const page = createTemporaryObject(folderScreen, scene, { width: 420, height: 1200, bloc: b, handedOver: handed })
            compare(find(page, "folderTitle").text, "Mine")
            compare(find(page, "countBadge").children[0].text, "2 Saved")
            tryVerify(() => findAll(page, "savedCard").length === 2)

            // Removed through the title page's sheet: the grid follows.
            b.refreshed([], [b.folder("7", "Mine", [movies[1]])])
            tryVerify(() => findAll(page, "savedCard").length === 1)
            compare(find(page, "countBadge").children[0].text, "1 Saved")
            mouseClick(find(find(page, "savedCard"), "cardAction"))
            compare(b.sent, [["toggle", "7", 12]])

            mouseClick(find(page, "filterChip_Series"))
            compare(find(page, "filterEmptyText").text, "No saved series found in this playlist.")

            b.refreshed([], [b.folder("7", "Mine", [])])
            compare(find(page, "emptyTitle").text, "No Movies in this Playlist")
            verify(!find(page, "countBadge"))
        }

        function test_watchlistSeriesFilterOnMoviesOnly() {
            const w = createTemporaryObject(watchlistBloc, scene)
            w.items.assign([{ id: 1, title: "Alien", media_type: "movie" }, { id: 2, title: "Heat", media_type: "movie" }])
            const page = createTemporaryObject(watchlistScreen, scene, { width: 420, height: 1200, bloc: w })
            compare(w.sent, [["load"]])
            compare(find(page, "countBadge").children[0].text, "2 Saved")
            tryVerify(() => findAll(page, "savedCard").length === 2)
            mouseClick(find(page, "filterChip_Series"))
            tryVerify(() => findAll(page, "savedCard").length === 0)
            compare(find(page, "filterEmptyText").text, "No saved series found.")
            mouseClick(find(page, "filterChip_Movies"))
            tryVerify(() => findAll(page, "savedCard").length === 2)
            mouseClick(find(find(page, "savedCard"), "cardAction"))
            compare(w.sent, [["load"], ["toggle", 1]])

            w.items.assign([])
            compare(find(page, "emptyTitle").text, "Your Watchlist is Empty")
        }

        function test_markupTitlesShowTheirCharacters() {
            const b = bloc([])
            const markup = "<b>Bold</b><img src=\"http://127.0.0.1:9/x.png\">"
            const tile = createTemporaryObject(historyTile, scene, { width: 400, item: b.record(5, { title: markup, overview: "<i>x</i>" }) })
            const title = find(tile, "titleText")
            compare(title.text, markup)
            compare(title.textFormat, Text.PlainText)
            compare(find(tile, "synopsisText").textFormat, Text.PlainText)
            const poster = createTemporaryObject(posterTile, scene, { item: b.record(6, { title: markup }) })
            compare(find(poster, "titleLine").textFormat, Text.PlainText)
        }
    }
}
