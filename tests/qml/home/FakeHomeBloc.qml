import QtQuick
import TaveloTest

// Stands in for HomeBloc in view tests: the same properties and invokables, with the last
// selection and refresh recorded. Its rows are real list models; fill them with
// `row.assign(entries(...))`.
QtObject {
    id: fake

    property var status: ({ initial: false, loading: false, loaded: true, error: false, message: "" })
    readonly property TestMediaList trending: TestMediaList {}
    readonly property TestMediaList indiaTopMovies: TestMediaList {}
    readonly property TestMediaList popularMovies: TestMediaList {}
    readonly property TestMediaList popularSeries: TestMediaList {}
    readonly property TestMediaList continueWatching: TestMediaList {}
    readonly property TestMediaList heroItems: TestMediaList {}
    property var selectedGenreId: undefined
    property var genres: [
        { id: undefined, name: "All" }, { id: 28, name: "Action" }, { id: 878, name: "Sci-Fi" },
        { id: 18, name: "Drama" }, { id: 27, name: "Horror" }, { id: 35, name: "Comedy" },
        { id: 53, name: "Thriller" }, { id: 10749, name: "Romance" }, { id: 16, name: "Animation" }
    ]
    property var lastSelection: "none"
    property int refreshes: 0
    property int loads: 0
    property int continueWatchingUpdates: 0
    property Component listComponent: Component { TestMediaList {} }

    function selectGenre(id) { lastSelection = id }
    function refresh() { refreshes++ }
    function load() { loads++ }
    function updateContinueWatching() { continueWatchingUpdates++ }
    function episodeLabel(item) {
        return item.mediaType === "tv" ? "S" + (item.seasonNumber || 1) + " E" + (item.episodeNumber || 1) : "Movie"
    }
    // "initial", "loading", "loaded" or "error".
    function setStatus(kind, message) {
        status = { initial: kind === "initial", loading: kind === "loading", loaded: kind === "loaded",
                   error: kind === "error", message: message || "" }
    }

    // A catalogue entry in its stored form.
    function entry(id, extra) {
        const base = {
            id: id, title: "Title " + id, media_type: "movie", poster_path: null, backdrop_path: null,
            vote_average: 7.3, release_date: "2024-05-01", overview: "Overview", progress: 0.4,
            season_number: null, episode_number: null, genre_ids: []
        }
        return Object.assign(base, extra || {})
    }
    function entries(count, first) {
        const out = []
        for (let i = 0; i < count; ++i)
            out.push(entry((first || 1) + i))
        return out
    }
    // The entry as views read it (a mediaListModel).
    function record(id, extra) { return trending.record(entry(id, extra)) }
    // A list model of its own, holding `entries`.
    function list(entries) {
        const model = listComponent.createObject(fake)
        model.assign(entries)
        return model
    }
}
