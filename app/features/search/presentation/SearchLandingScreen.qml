import QtQuick
import Tavelo.Core
import Tavelo.Search
// The phone search page: the title "Search", a field-shaped button that opens the active search
// page, the streaming services, the recent searches (a chip opens a new active search with its
// query) and the explore genres in two columns.
Item {
    id: screen

    property var bloc
    readonly property real sideMargin: 18

    objectName: "searchLandingScreen"

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 140
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: column
            x: screen.sideMargin
            y: 24
            width: flick.width - 2 * screen.sideMargin
            spacing: 24

            Text {
                text: "Search"
                font: TextStyles.headlineMedium.font
                color: AppTheme.textPrimary
            }

            Rectangle {
                objectName: "searchFieldButton"
                width: parent.width
                height: 52
                radius: 16
                color: AppTheme.surfaceElevated
                border.width: 1
                border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)
                Row {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 12
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "magnifier"; size: 20; color: AppTheme.textSecondary }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Search movies, series, actors..."
                        font: TextStyles.bodyMedium.font
                        color: AppTheme.textSecondary
                    }
                }
                TapHandler {
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: {
                        Haptics.light()
                        SearchRoutes.openActiveSearch()
                    }
                }
            }

            SearchExploreView {
                width: parent.width
                bloc: screen.bloc
                genreColumns: 2
                onHistoryChosen: query => SearchRoutes.openActiveSearch(query)
            }
        }
    }
}
