import QtQuick
import TaveloTest

// Stands in for WatchlistBloc in view tests, recording loads and toggles.
QtObject {
    property var status: ({ initial: false, loading: false, loaded: true, error: false, message: "" })
    readonly property TestMediaList items: TestMediaList {}
    readonly property int itemCount: status.loaded ? items.count : 0
    property var sent: []

    function load() { sent = sent.concat([["load"]]) }
    function toggle(media) { sent = sent.concat([["toggle", media.id]]) }
}
