import QtQuick
import Tavelo.Core
import Tavelo.Search
// The explore part of the phone landing page and of the desktop page: the recent searches (only
// when there are any) with "Clear All", the streaming services as one scrolling line, and the
// explore genres as a grid. A recent query is handed to the page (`historyChosen`), which decides
// what it means there.
Column {
    id: view

    property var bloc
    property int genreColumns: 2
    property real tileHeight: 64
    // The order of the sections: the phone puts the services first.
    property bool servicesFirst: true
    // The desktop's keyboard meets the services and the genres as one Tab stop each, walked with
    // the arrow keys.
    property bool oneStop: false
    readonly property var history: bloc ? bloc.history : []

    signal historyChosen(string query)

    spacing: 28

    Component {
        id: servicesSection
        Column {
            width: view.width
            spacing: 12
            visible: SearchRoutes.canOpenNetwork
            Text {
                text: "Streaming Services"
                font: TextStyles.titleMedium.font
                color: AppTheme.textPrimary
            }
            CardRow {
                id: services
                objectName: "streamingServices"
                width: parent.width
                height: 56
                // Room inside the clip for the focus ring above the cards.
                topMargin: 2
                spacing: 10
                clip: true
                oneStop: view.oneStop
                Accessible.name: "Streaming Services"
                model: view.bloc ? view.bloc.streamingPlatforms : []
                // A scope, so that the focus the row hands its current card reaches the card's
                // control.
                delegate: FocusScope {
                    id: service
                    required property string modelData
                    objectName: "service_" + modelData
                    width: serviceName.implicitWidth + 36
                    height: 52
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: serviceHover.hovered ? AppTheme.withAlpha(AppTheme.primary, 0.18) : AppTheme.surfaceElevated
                        border.width: 1
                        border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)
                    }
                    Text {
                        id: serviceName
                        anchors.centerIn: parent
                        text: service.modelData
                        font: TextStyles.labelLarge.font
                        color: AppTheme.textPrimary
                    }
                    Pressable {
                        id: serviceHover
                        name: service.modelData
                        radius: 16
                        focus: true
                        activeFocusOnTab: !services.oneStop
                        onActivated: {
                            Haptics.light()
                            SearchRoutes.openNetwork(service.modelData)
                        }
                    }
                }
            }
        }
    }

    Loader {
        width: view.width
        active: view.servicesFirst
        visible: active
        sourceComponent: servicesSection
    }

    Column {
        objectName: "recentSearches"
        width: view.width
        spacing: 12
        visible: view.history.length > 0
        Item {
            width: parent.width
            height: 28
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Recent Searches"
                font: TextStyles.titleMedium.font
                color: AppTheme.textPrimary
            }
            Text {
                objectName: "clearAll"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: "Clear All"
                font: TextStyles.labelMedium.font
                color: AppTheme.primary
                Pressable {
                    name: "Clear All"
                    description: "Recent Searches"
                    anchors.margins: -4
                    onActivated: {
                        Haptics.light()
                        view.bloc.clearHistory()
                    }
                }
            }
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: view.history
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    objectName: "recentChip"
                    width: chipRow.implicitWidth + 24
                    height: 34
                    radius: 17
                    color: chipHover.hovered ? AppTheme.withAlpha(AppTheme.primary, 0.15) : AppTheme.surfaceElevated
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            text: "\u21BA"
                            font.pixelSize: 14
                            color: AppTheme.textSecondary
                        }
                        Text {
                            text: chip.modelData
                            font: TextStyles.labelMedium.font
                            color: AppTheme.textPrimary
                        }
                    }
                    Pressable {
                        id: chipHover
                        name: chip.modelData
                        description: "Recent search"
                        radius: 19
                        onActivated: view.historyChosen(chip.modelData)
                    }
                }
            }
        }
    }

    Loader {
        width: view.width
        active: !view.servicesFirst
        visible: active
        sourceComponent: servicesSection
    }

    Column {
        width: view.width
        spacing: 12
        visible: SearchRoutes.canOpenGenre
        Text {
            text: "Explore Genres"
            font: TextStyles.titleMedium.font
            color: AppTheme.textPrimary
        }
        CardGrid {
            id: genres
            objectName: "exploreGenres"
            width: parent.width + columnSpacing
            columns: view.genreColumns
            columnSpacing: 12
            rowSpacing: 12
            cardHeight: view.tileHeight
            oneStop: view.oneStop
            Accessible.name: "Explore Genres"
            model: view.bloc ? view.bloc.exploreGenres : []
            // A scope, as the services' cards.
            delegate: FocusScope {
                id: genre
                required property var modelData
                required property int index
                objectName: "genre_" + modelData.id
                width: genres.cardWidth
                height: genres.cardHeight
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: genreHover.hovered ? AppTheme.withAlpha(AppTheme.primary, 0.15) : AppTheme.surfaceElevated
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)
                }
                Rectangle {
                    id: badge
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 36
                    height: 36
                    radius: 10
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: SearchGenreStyle.from(genre.index) }
                        GradientStop { position: 1; color: SearchGenreStyle.to(genre.index) }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: SearchGenreStyle.glyph(genre.modelData.icon)
                        font.pixelSize: 18
                        color: "white"
                    }
                }
                Text {
                    anchors { left: badge.right; leftMargin: 12; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: genre.modelData.title
                    elide: Text.ElideRight
                    font: TextStyles.labelLarge.font
                    color: AppTheme.textPrimary
                }
                Pressable {
                    id: genreHover
                    name: genre.modelData.title
                    radius: 16
                    focus: true
                    activeFocusOnTab: !genres.oneStop
                    onActivated: {
                        Haptics.light()
                        SearchRoutes.openGenre(genre.modelData)
                    }
                }
            }
        }
    }
}
