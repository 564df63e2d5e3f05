pragma Singleton
import QtQuick
import Tavelo

// Opens the folder sheets over the window of `context` (any item of the page). Each sheet is
// made for one showing and destroyed when it closes.
//     PlaylistSheets.showWatchlistAndFolders(page, inWatchlist, media, () => page.toggle())
//     PlaylistSheets.showCreatePlaylist(page, true)
QtObject {
    id: helper

    property Component watchlistSheet: Component { WatchlistAndFoldersBottomSheet {} }
    property Component createSheet: Component { CreatePlaylistBottomSheet {} }

    function open(component, context, properties) {
        const sheet = component.createObject(context, properties)
        if (!sheet) {
            console.warn("[PlaylistSheets] Cannot open the sheet:", component.errorString())
            return null
        }
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
        return sheet
    }

    function showWatchlistAndFolders(context, isInWatchlist, media, onWatchlistToggle) {
        const sheet = open(watchlistSheet, context, {
            isInWatchlist: isInWatchlist,
            media: media,
            onWatchlistToggle: onWatchlistToggle
        })
        if (sheet)
            sheet.newFolderRequested.connect(() => showCreatePlaylist(context, false))
        return sheet
    }

    function showCreatePlaylist(context, bottomPadding) {
        return open(createSheet, context, { footSpace: !!bottomPadding })
    }
}
