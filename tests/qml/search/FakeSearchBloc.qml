import QtQuick
import TaveloTest

// Stands in for SearchBloc in view tests: the same properties and invokables, every query it
// was given recorded.
QtObject {
    property string kind: "idle"
    property string query: ""
    property var history: []
    readonly property TestMediaList results: TestMediaList {}
    property int debounceMs: 450
    property var exploreGenres: [
        { id: 28, title: "Action", icon: "lightning" }, { id: 878, title: "Sci-Fi", icon: "rocket" },
        { id: 18, title: "Drama", icon: "theatre" }, { id: 27, title: "Horror", icon: "night" },
        { id: 35, title: "Comedy", icon: "laugh" }, { id: 16, title: "Animation", icon: "animation" },
        { id: 53, title: "Thriller", icon: "brain" }, { id: 10749, title: "Romance", icon: "heart" }
    ]
    property var streamingPlatforms: ["Netflix", "Amazon Prime"]
    property var sent: []
    property int clears: 0

    function changeQuery(text) { sent = sent.concat([text]) }
    function clearHistory() { clears++ }
}
