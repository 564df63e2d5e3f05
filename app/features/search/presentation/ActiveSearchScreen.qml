import QtQuick
import Tavelo.Core
import Tavelo.Search
// The phone's active search ("/search/active-search"): a back button and the search field, which
// takes the focus at once, above the results of the shared SearchBloc — six pulsing rows while
// searching, the result cards, or "No results for" the query. Opened with a query (the route's
// payload: the text, or a map with "query"), it puts that query in the field and searches it
// once.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.searchBloc
    readonly property string kind: bloc ? bloc.kind : "idle"
    readonly property alias field: field
    property real shimmer: 0

    objectName: "activeSearchScreen"

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: screen.kind === "loading"
    }

    Component.onCompleted: {
        // The query as text, or as {query} (links from outside the app).
        const payload = route ? route.payload : undefined
        const initial = typeof payload === "string" ? payload
                      : payload && typeof payload.query === "string" ? payload.query : ""
        if (initial.length > 0) {
            field.text = initial
            Qt.callLater(() => screen.bloc.changeQuery(initial))
        }
        field.forceActiveFocus()
    }

    function back() {
        if (route)
            Router.popPage(route)
        else
            Router.pop()
    }

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 12 }
        height: 60
        Rectangle {
            id: backButton
            objectName: "backButton"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
            radius: 20
            color: AppTheme.surfaceElevated
            AppIcon { anchors.centerIn: parent; name: "chevron_left"; size: 22; color: AppTheme.textPrimary }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: {
                    Haptics.light()
                    screen.back()
                }
            }
        }
        SearchField {
            id: field
            objectName: "searchField"
            anchors { left: backButton.right; leftMargin: 10; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            height: 52
            focus: true
            placeholderText: "Search movies, series, actors..."
            onEdited: text => screen.bloc.changeQuery(text)
        }
    }

    Column {
        objectName: "loadingRows"
        visible: screen.kind === "loading"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 18 }
        spacing: 16
        Repeater {
            model: 6
            SearchSkeletonRow { width: parent.width; shimmer: screen.shimmer }
        }
    }

    ListView {
        id: results
        objectName: "resultsList"
        visible: screen.kind === "success"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; leftMargin: 18; rightMargin: 18; topMargin: 12 }
        clip: true
        spacing: 16
        model: screen.bloc ? screen.bloc.results : null
        bottomMargin: 120
        delegate: SearchResultCard {
            width: results.width
        }
    }

    Column {
        objectName: "emptyView"
        visible: screen.kind === "empty"
        anchors.centerIn: parent
        spacing: 12
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "magnifier"; size: 48; color: AppTheme.textSecondary; opacity: 0.6 }
        Text {
            objectName: "emptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, screen.width - 48)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "No results for \"" + (screen.bloc ? screen.bloc.query : "") + "\""
            font: TextStyles.bodyLarge.font
            color: AppTheme.textSecondary
        }
    }
}
