pragma Singleton
import QtQuick

// Opens the downloads sheets over the window of `context` (any item of the page). Each sheet is
// made for one showing and destroyed when it closes. Title pages and the settings page reach it
// as AppControllers.downloadSheets.
//     DownloadSheets.showSourcePicker(page, { media: playModel, isSeries: false,
//                                             seasonNumber: null, episodeNumber: null })
//     DownloadSheets.showProgress(page, mediaId)
//     DownloadSheets.showStorageManager(page, () => measureAgain())
QtObject {
    id: helper

    // Loaded by address on first use rather than named as types: a singleton of the module that
    // names the module's own types makes every file of the module depend on it in a cycle.
    property var components: ({})

    function component(file) {
        if (!components[file])
            components[file] = Qt.createComponent(file)
        return components[file]
    }

    function open(file, context, properties, onClosed) {
        const made = component(file)
        const sheet = made.createObject(context, properties)
        if (!sheet) {
            console.warn("[DownloadSheets] Cannot open the sheet:", made.errorString())
            return null
        }
        sheet.closed.connect(() => {
            if (typeof onClosed === "function")
                onClosed()
            // A sheet destroyed with its page reports closed on its way out, when nothing of it
            // is left to destroy.
            if (typeof sheet.destroy === "function")
                sheet.destroy()
        })
        sheet.open()
        return sheet
    }

    // `options`: media (the title's MediaListModel), isSeries, seasonNumber, episodeNumber (null
    // for a movie).
    function showSourcePicker(context, options) {
        return open("DownloadSourcePickerSheet.qml", context, {
            page: context,
            media: options.media,
            isSeries: !!options.isSeries,
            seasonNumber: options.seasonNumber === undefined ? null : options.seasonNumber,
            episodeNumber: options.episodeNumber === undefined ? null : options.episodeNumber
        })
    }

    // The running downloads of title `mediaId`.
    function showProgress(context, mediaId) {
        return open("DownloadProgressBottomSheet.qml", context, { mediaId: mediaId })
    }

    // `onClosed` runs when the sheet has closed.
    function showStorageManager(context, onClosed) {
        return open("StorageManagerSheet.qml", context, {}, onClosed)
    }
}
