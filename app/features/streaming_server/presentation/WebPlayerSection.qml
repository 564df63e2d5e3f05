import QtQuick
import Tavelo.Core
import Tavelo.StreamingServer
// The web players of the selector, drawn from the list controller's state: a skeleton while it
// loads, nothing at all when there are none (its error text is never shown), else the heading and
// one row per player in list order.
Column {
    id: section

    // A StreamingServerBloc, or null where the app has none.
    property var bloc: null

    signal chosen(var server)

    readonly property bool loading: bloc !== null && bloc.status.loading
    readonly property var servers: bloc ? bloc.servers : []

    spacing: 8
    // False where the web players have no screen to open yet.
    property bool offered: true
    visible: offered && (loading || servers.length > 0)

    ShimmerSkeletonLoader {
        objectName: "webPlayerSkeleton"
        visible: section.loading
        width: section.width
        rowCount: 2
    }

    StyledText {
        objectName: "webPlayerHeading"
        visible: !section.loading && section.servers.length > 0
        topPadding: 8
        bottomPadding: 4
        text: "Alternative Web Players"
        textStyle: TextStyles.titleSmall
        color: AppTheme.textSecondary
    }

    Repeater {
        model: section.loading ? [] : section.servers
        delegate: WebPlayerRow {
            required property var modelData
            width: section.width
            name: modelData.name
            badge: modelData.badge
            onTriggered: section.chosen(modelData)
        }
    }
}
