pragma Singleton
import QtQuick
import Tavelo.Core
// What the library pages say about a history entry, and the two actions every entry offers.
QtObject {
    function title(item) { return item && item.title ? item.title : "Untitled" }
    // "7.3" when rated above 0, else empty.
    function rating(item) { return item && item.voteAverage > 0 ? item.voteAverage.toFixed(1) : "" }
    // "Movie" or "TV Series"; with `episodes` a series entry with a season reads "S2 • E5".
    function kind(item, episodes) {
        if (!item)
            return ""
        const season = item.seasonNumber
        if (episodes && item.mediaType === "tv" && season !== undefined && season !== null)
            return "S" + season + " \u2022 E" + (item.episodeNumber !== undefined && item.episodeNumber !== null ? item.episodeNumber : 1)
        return item.typeLabel
    }
    // The kind, then " • " and the year when known.
    function kindAndYear(item, episodes) {
        const k = kind(item, episodes)
        return item && item.year !== "" ? k + " \u2022 " + item.year : k
    }
    function synopsis(item) { return item && item.overview ? item.overview : "No synopsis available." }

    // Opens the title's page with the entry, which resumes from its stored position.
    function openTitle(item) {
        if (!item)
            return
        Haptics.light()
        Router.push("/media/" + item.mediaType + "/" + item.id, item)
    }
    // Resumes the entry through the source selector with its season and episode.
    function resume(context, item) {
        if (!item)
            return
        const selector = AppControllers.sourceSelector
        if (!selector) {
            openTitle(item)
            return
        }
        Haptics.light()
        selector.show(context, item, item.seasonNumber, item.episodeNumber)
    }
}
