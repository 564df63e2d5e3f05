import QtQuick

// Stands in for HomeBloc in view tests: the same properties and invokables, with the last
// selection and refresh recorded.
QtObject {
    property string status: "loaded"
    property string message: ""
    property var trending: []
    property var indiaTopMovies: []
    property var popularMovies: []
    property var popularSeries: []
    property var continueWatching: []
    property var heroItems: []
    property var selectedGenreId: undefined
    property var genres: [
        { id: undefined, name: "All" }, { id: 28, name: "Action" }, { id: 878, name: "Sci-Fi" },
        { id: 18, name: "Drama" }, { id: 27, name: "Horror" }, { id: 35, name: "Comedy" },
        { id: 53, name: "Thriller" }, { id: 10749, name: "Romance" }, { id: 16, name: "Animation" }
    ]
    property var lastSelection: "none"
    property int refreshes: 0
    property int continueWatchingUpdates: 0

    function selectGenre(id) { lastSelection = id }
    function refresh() { refreshes++ }
    function updateContinueWatching() { continueWatchingUpdates++ }
    function episodeLabel(item) {
        return item.mediaType === "tv" ? "S" + (item.seasonNumber || 1) + " E" + (item.episodeNumber || 1) : "Movie"
    }

    // A catalogue entry as views read it.
    function entry(id, extra) {
        const base = {
            id: id, title: "Title " + id, mediaType: "movie", posterUrl: "", backdropUrl: "",
            rating: "7.3", voteAverage: 7.3, year: "2024", typeLabel: "Movie", overview: "Overview",
            progress: 0.4, seasonNumber: undefined, episodeNumber: undefined, genreIds: []
        }
        return Object.assign(base, extra || {})
    }
    function entries(count, first) {
        const out = []
        for (let i = 0; i < count; ++i)
            out.push(entry((first || 1) + i))
        return out
    }
}
