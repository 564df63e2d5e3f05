pragma Singleton
import QtQuick

// Opens the folder sheets over the window of `context` (any item of the page). Each sheet is
// made for one showing and destroyed when it closes.
//     PlaylistSheets.showWatchlistAndFolders(page, inWatchlist, media, () => page.toggle())
//     PlaylistSheets.showCreatePlaylist(page, true)
QtObject {
    id: helper

    // Loaded by address on first use rather than named as types: a singleton of the module that
    // names the module's own types makes every file of the module depend on it in a cycle.
    property Component watchlistSheet: null
    property Component createSheet: null

    function component(which) {
        if (which === "create") {
            if (!createSheet)
                createSheet = Qt.createComponent("CreatePlaylistBottomSheet.qml")
            return createSheet
        }
        if (!watchlistSheet)
            watchlistSheet = Qt.createComponent("WatchlistAndFoldersBottomSheet.qml")
        return watchlistSheet
    }

    function open(component, context, properties) {
        const sheet = component.createObject(context, properties)
        if (!sheet) {
            console.warn("[PlaylistSheets] Cannot open the sheet:", component.errorString())
            return null
        }
        sheet.closed.connect(() => {
            // A sheet destroyed with its page reports closed on its way out, when nothing of it
            // is left to destroy.
            if (typeof sheet.destroy === "function")
                sheet.destroy()
        })
        sheet.open()
        return sheet
    }

    function showWatchlistAndFolders(context, isInWatchlist, media, onWatchlistToggle) {
        const sheet = open(component("watchlist"), context, {
            isInWatchlist: isInWatchlist,
            media: media,
            onWatchlistToggle: onWatchlistToggle
        })
        if (sheet)
            sheet.newFolderRequested.connect(() => showCreatePlaylist(context, false))
        return sheet
    }

    function showCreatePlaylist(context, bottomPadding) {
        return open(component("create"), context, { footSpace: !!bottomPadding })
    }
}
