pragma Singleton
import QtQuick

// Opens a series' episodes for a title page: the bottom sheet on windows up to 900 logical pixels
// wide, the centred panel on wider ones and televisions. Every opening selects `initialSeason`
// again, so the episodes are fetched afresh.
//
//     EpisodesBottomSheet.show(page, {
//         bloc: route.controller, initialSeason: 1, seasons: shown.seasons, seriesId: id,
//         title: "Episodes", onEpisodeTap: (season, episode) => play(season, episode),
//         onDownloadTap: null })
QtObject {
    readonly property real panelMinWidthExclusive: 900

    // Loaded by address on first use rather than named as types: a singleton of the module that
    // names the module's own types makes every file of the module depend on it in a cycle.
    property Component sheetComponent: null
    property Component panelComponent: null

    function usesPanel(logicalWidth) {
        return logicalWidth > panelMinWidthExclusive
    }

    // `context` is an item of the calling page; returns the opened popup.
    function show(context, options) {
        options.bloc.selectSeason(options.seriesId, options.initialSeason)
        const window = context.Window.window
        const host = window ? window.contentItem : context
        const width = window ? window.width : context.width
        const properties = {
            bloc: options.bloc,
            seasons: options.seasons || [],
            seriesId: options.seriesId,
            title: options.title || "Episodes",
            onEpisodeTap: options.onEpisodeTap || null
        }
        let popup
        if (usesPanel(width)) {
            if (!panelComponent)
                panelComponent = Qt.createComponent("TvEpisodesPanel.qml")
            popup = panelComponent.createObject(host, properties)
        } else {
            properties.onDownloadTap = options.onDownloadTap || null
            if (!sheetComponent)
                sheetComponent = Qt.createComponent("EpisodesSheetPopup.qml")
            popup = sheetComponent.createObject(host, properties)
        }
        popup.closed.connect(() => popup.destroy())
        popup.open()
        return popup
    }
}
