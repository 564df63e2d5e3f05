import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// What every form of the title page does: the watchlist state and its actions, playing, the
// episodes sheet, folders, sharing and the pages it opens. Each form holds one.
QtObject {
    id: actions

    // The page's controller; null when the page is shown without one (views tested alone).
    property MediaDetailsBloc bloc: null
    // Any item of the page: sheets and the source selector open over its window.
    property Item page: null
    property RoutePage route: null
    // The entry the page was opened with.
    property var pageModel: null

    property bool inWatchlist: false

    readonly property var shown: bloc ? bloc.display : null
    readonly property var playModel: shown ? shown.playModel : pageModel
    readonly property bool isSeries: pageModel ? pageModel.mediaType === "tv" : false

    // Counts the taps that reach the selector and the watchlist, for tests of the page.
    property int playRequests: 0
    property var lastPlay: null

    function init() {
        const watchlist = watchlistBloc()
        if (watchlist && pageModel)
            inWatchlist = watchlist.isInWatchlist(pageModel.id)
        if (bloc)
            bloc.requestIfInitial()
    }

    function watchlistBloc() {
        try {
            return AppControllers.watchlistBloc || null
        } catch (e) {
            return null
        }
    }

    function libraryBloc() {
        try {
            return AppControllers.libraryBloc || null
        } catch (e) {
            return null
        }
    }

    function isFeatureEnabled(key) {
        try {
            return AppControllers.isFeatureEnabled(key, false)
        } catch (e) {
            return false
        }
    }

    // Sends the toggle and flips the button at once, without waiting for the store.
    function toggleWatchlist() {
        const watchlist = watchlistBloc()
        if (watchlist)
            watchlist.toggle(playModel)
        inWatchlist = !inWatchlist
    }

    function openFolders() {
        const library = libraryBloc()
        if (library)
            library.load()
        try {
            AppControllers.playlistSheets.showWatchlistAndFolders(page, inWatchlist, playModel,
                                                   () => actions.toggleWatchlist())
        } catch (e) {
            console.warn("[MediaDetailsScreen] Folders are not available:", e)
        }
    }

    function share() {
        AppShareService.shareApp()
    }

    // Plays the film, or one episode of the series, through the source selector.
    function play(seasonNumber, episodeNumber) {
        playRequests += 1
        lastPlay = { season: seasonNumber, episode: episodeNumber }
        const season = isSeries ? seasonNumber : undefined
        const episode = isSeries ? episodeNumber : undefined
        try {
            AppControllers.sourceSelector.show(page, playModel, season, episode)
        } catch (e) {
            // Without the selector, the default native player takes the title directly.
            Router.push("/moviebox-player", {
                mediaId: playModel.id, mediaType: playModel.mediaType, title: playModel.title,
                seasonNumber: season === undefined ? null : season,
                episodeNumber: episode === undefined ? null : episode
            })
        }
    }

    function openEpisodes(initialSeason, title, withDownloads) {
        if (!bloc || !shown)
            return null
        return EpisodesBottomSheet.show(page, {
            bloc: bloc,
            initialSeason: initialSeason,
            seasons: shown.seasons,
            seriesId: bloc.seriesId,
            title: title && title.length > 0 ? title : "Episodes",
            onEpisodeTap: (season, episode) => actions.play(season, episode),
            onDownloadTap: withDownloads ? (season, episode) => actions.downloadEpisode(season, episode)
                                         : null
        })
    }

    // "Watch Now" / "Start Watching": the episodes of a loaded series from season 1, else play.
    function watchNow(title, withDownloads) {
        if (isSeries && bloc && bloc.isSeriesLoaded)
            return openEpisodes(1, title, withDownloads)
        play(1, 1)
        return null
    }

    // The application's downloads controller and sheets; null where the app provides none.
    function downloadsBloc() {
        try {
            return AppControllers.downloadsBloc || null
        } catch (e) {
            return null
        }
    }

    // Whether the title downloads, and the mean progress of its downloads; both follow the
    // controller's state.
    readonly property bool downloading: {
        const downloads = downloadsBloc()
        if (!downloads || !pageModel)
            return false
        void downloads.activeDownloads
        return downloads.isTitleDownloading(pageModel.id)
    }
    readonly property real downloadProgress: {
        const downloads = downloadsBloc()
        if (!downloads || !pageModel)
            return 0
        void downloads.activeDownloads
        return downloads.titleProgress(pageModel.id)
    }

    // Reported as the picker opens, for tests of the page.
    signal downloadRequested(var seasonNumber, var episodeNumber)

    // The source picker for the film, or for one episode of the series.
    function downloadEpisode(season, episode) {
        downloadRequested(season, episode)
        try {
            AppControllers.downloadSheets.showSourcePicker(page, {
                media: playModel,
                isSeries: isSeries,
                seasonNumber: isSeries ? season : null,
                episodeNumber: isSeries ? episode : null
            })
        } catch (e) {
            console.warn("[MediaDetailsScreen] Downloads are not available:", e)
        }
    }

    function showDownloadProgress() {
        Haptics.light()
        try {
            AppControllers.downloadSheets.showProgress(page, pageModel.id)
        } catch (e) {
            console.warn("[MediaDetailsScreen] Downloads are not available:", e)
        }
    }

    function openCast(member) {
        Router.push("/person/" + member.id, { name: member.name, profileUrl: member.profileUrl })
    }

    function back() {
        if (route)
            Router.popPage(route)
        else
            Router.pop()
    }
}
