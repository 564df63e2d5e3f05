import QtQuick
import QtQuick.Controls
import Tavelo.Core
// The body of a saved-titles page (watchlist, folder): the "All" / "Movies" / "Series" chips and a
// grid of poster cards of the titles the chip keeps, each with its corner button; when the chip
// keeps nothing, "No saved movies" or "No saved series" followed by `emptySuffix`. The phone grid
// has three columns (0.48 : 1); the desktop one cells at most 190 wide.
Item {
    id: view

    // The titles (a MediaListItemModel); without one, `items` (a list of entries).
    property MediaListItemModel source: null
    property var items: []
    // "phone" or "desktop".
    property string form: "phone"
    property string actionIcon: "close"
    // Follows "No saved movies" / "No saved series".
    property string emptySuffix: " found."
    property alias typeFilter: chips.typeFilter
    property real sideMargin: 16
    readonly property alias grid: grid
    readonly property alias chips: chips
    readonly property var shownItems: view.source ? [] : (view.items || []).filter(
        m => chips.typeFilter === "All" || m.mediaType === chips.typeFilter)
    readonly property int shownCount: view.source ? shown.count : shownItems.length

    signal actionTriggered(var media)

    MediaListSliceModel {
        id: shown
        source: view.source
        mediaType: chips.typeFilter
    }

    MediaTypeFilterChips {
        id: chips
        objectName: "filterChips"
        x: view.sideMargin
        y: 4
    }

    StyledText {
        objectName: "filterEmptyText"
        anchors { top: chips.bottom; topMargin: 48; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * view.sideMargin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: view.shownCount === 0 && chips.typeFilter !== "All"
        text: "No saved " + (chips.typeFilter === "movie" ? "movies" : "series") + view.emptySuffix
        textStyle: TextStyles.bodyLarge
        color: AppTheme.textSecondary
    }

    GridView {
        id: grid
        objectName: "savedGrid"
        readonly property real available: width - leftMargin - rightMargin
        readonly property int columns: view.form === "phone" ? 3 : Math.max(2, Math.ceil(available / 190))
        anchors { top: chips.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: parent.bottom }
        leftMargin: view.sideMargin - 6
        rightMargin: view.sideMargin - 6
        bottomMargin: 120
        clip: true
        cellWidth: available / columns
        cellHeight: view.form === "phone" ? cellWidth / 0.48 : (cellWidth - 12) * 1.5 + 64
        cacheBuffer: 400
        // Off the television, one Tab stop: the arrow keys move between the cards, Enter opens
        // one, Delete takes it out.
        activeFocusOnTab: view.form !== "tv" && count > 0
        keyNavigationEnabled: view.form !== "tv"
        highlightFollowsCurrentItem: false
        Accessible.role: Accessible.List
        Accessible.name: "Saved titles"
        model: view.source ? shown : view.shownItems
        delegate: FocusScope {
            id: cell
            required property var model
            readonly property var media: view.source ? model.media : model.modelData
            width: grid.cellWidth
            height: grid.cellHeight
            SavedPosterCard {
                objectName: "savedCard"
                focus: true
                tabStop: view.form === "tv"
                x: 6
                y: 6
                width: parent.width - 12
                item: cell.media
                actionIcon: view.actionIcon
                onActionTriggered: view.actionTriggered(cell.media)
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
