import QtQuick
import TaveloTest

// Stands in for LibraryBloc in view tests: the same properties and invokables, recording the
// events the pages send. Its history and folders are real list models; fill them with
// `items.assign(entries(...))` and `playlists.assign([folder(...)])`, then `refreshed()`.
QtObject {
    id: fake

    property var status: ({ initial: false, loading: false, loaded: true, error: false, message: "" })
    readonly property TestMediaList items: TestMediaList {}
    readonly property int itemCount: status.loaded ? items.count : 0
    readonly property TestPlaylistList playlists: TestPlaylistList {}
    property var sent: []

    signal stateChanged()

    function load() { sent = sent.concat([["load"]]) }
    function removeItem(id) { sent = sent.concat([["remove", id]]) }
    function clearHistory() { sent = sent.concat([["clear"]]) }
    function deletePlaylist(id) { sent = sent.concat([["delete", id]]) }
    function togglePlaylistMedia(playlistId, media) { sent = sent.concat([["toggle", playlistId, media.id]]) }
    function playlistById(id) {
        for (let i = 0; i < playlists.count; ++i) {
            const folder = playlists.get(i)
            if (folder.id === id)
                return folder
        }
        return null
    }
    function playlistItems(id) { return playlists.mediaItems(id) }

    // Replaces the history (and the folders when given) as one new state.
    function refreshed(history, folders) {
        items.assign(history)
        if (folders !== undefined)
            playlists.assign(folders)
        stateChanged()
    }

    // A history entry in its stored form.
    function entry(id, extra) {
        const base = {
            id: id, title: "Title " + id, media_type: "movie", poster_path: null, backdrop_path: null,
            vote_average: 7.3, release_date: "2024-05-01", overview: "Overview " + id, progress: 0.4,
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
    function folder(id, title, mediaEntries) {
        return { id: id, title: title, iconName: "favorite", mediaItems: mediaEntries }
    }
    // The entry as views read it (a mediaListModel).
    function record(id, extra) { return items.record(entry(id, extra)) }
}
