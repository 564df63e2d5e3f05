import QtQuick
import Tavelo.Core
// The phone and desktop pages of one list of titles: a collapsing header over the first title's
// picture (a badge with the page title, the first title's name and synopsis), the two type tabs
// with the count pinned below it, then by state the skeleton, the poster grid with a small
// indicator while the next page loads, the empty text, or the error with "Retry". Nearing the
// end (400 pixels) asks for the next page.
FocusScope {
    id: screen

    required property var screenPage
    readonly property var bloc: screenPage.bloc
    readonly property string title: screenPage.title
    // Form settings.
    property bool desktop: false
    property real headerHeight: 340
    property int skeletonCount: 9
    property string countSuffix: " Titles"
    property real sideMargin: 16
    readonly property real barHeight: 64
    readonly property real tabsHeight: 56
    readonly property int columns: desktop ? Math.max(2, Math.ceil((width - 2 * sideMargin + 16) / 196)) : 3
    readonly property real cellWidth: (width - 2 * sideMargin - (columns - 1) * 12) / columns
    readonly property var first: bloc.items.count > 0 ? bloc.items.get(0) : null
    readonly property alias flickable: flick
    property real shimmer: 0

    Component.onCompleted: screenPage.start()

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: screen.bloc.status.loading
    }

    function back() {
        Router.popPage(screenPage.route)
    }

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    Flickable {
        id: flick
        objectName: screenPage.lowerName + "Flickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: screen.headerHeight + screen.tabsHeight + content.height + 120
        boundsBehavior: screen.desktop ? Flickable.StopAtBounds : Flickable.DragOverBounds
        onContentYChanged: {
            if (contentY >= contentHeight - height - 400)
                screen.bloc.loadMore()
        }
        onDragEnded: {
            if (!screen.desktop && contentY < -80)
                screenPage.start()
        }

        // The header: the first title's picture under a darkening gradient.
        Item {
            id: header
            width: flick.width
            height: screen.headerHeight
            clip: true
            Rectangle { anchors.fill: parent; color: AppTheme.surfaceElevated }
            Image {
                anchors.fill: parent
                source: !screen.first ? "" : screen.first.backdropUrl !== "" ? screen.first.backdropUrl : screen.first.posterUrl
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.35) }
                    GradientStop { position: 0.6; color: Qt.rgba(0, 0, 0, 0.55) }
                    GradientStop { position: 1.0; color: AppTheme.background }
                }
            }
            Column {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: screen.sideMargin; bottomMargin: 18 }
                spacing: 8
                Rectangle {
                    width: badgeText.implicitWidth + 18
                    height: 24
                    radius: 6
                    color: AppTheme.primary
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: screen.title.toUpperCase()
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        font.letterSpacing: 1
                        color: AppTheme.onPrimary
                    }
                }
                Text {
                    objectName: "headerTitle"
                    width: parent.width
                    text: screen.first ? (screen.first.title !== "" ? screen.first.title : "Untitled") : "Explore " + screen.title
                    elide: Text.ElideRight
                    font: screen.desktop ? TextStyles.displayMedium.font : TextStyles.headlineMedium.font
                    color: "white"
                }
                Text {
                    width: Math.min(parent.width, 720)
                    visible: !!screen.first
                    text: screen.first ? screen.first.overview : ""
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: TextStyles.bodyMedium.font
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
        }

        // The tabs and the count, pinned under the bar once the header has scrolled away.
        Rectangle {
            id: tabs
            z: 2
            y: Math.max(screen.headerHeight, flick.contentY + screen.barHeight)
            width: flick.width
            height: screen.tabsHeight
            color: AppTheme.background
            Row {
                anchors { left: parent.left; leftMargin: screen.sideMargin; verticalCenter: parent.verticalCenter }
                spacing: 10
                Repeater {
                    model: screenPage.tabs
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        readonly property bool selected: screen.bloc.mediaType === modelData.type
                        objectName: "tab_" + modelData.type
                        width: tabText.implicitWidth + 32
                        height: 38
                        radius: 19
                        color: selected ? AppTheme.primary : AppTheme.surfaceElevated
                        Text {
                            id: tabText
                            anchors.centerIn: parent
                            text: tab.modelData.label
                            font: TextStyles.labelLarge.font
                            color: tab.selected ? AppTheme.onPrimary : AppTheme.textPrimary
                        }
                        Pressable {
                            name: tab.modelData.label
                            role: Accessible.PageTab
                            checkable: true
                            checked: tab.selected
                            radius: 21
                            onActivated: {
                                Haptics.light()
                                screen.bloc.changeType(tab.modelData.type)
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "countText"
                visible: screen.bloc.status.loaded
                anchors { right: parent.right; rightMargin: screen.sideMargin; verticalCenter: parent.verticalCenter }
                text: screen.bloc.items.count + screen.countSuffix
                font: TextStyles.labelMedium.font
                color: AppTheme.textSecondary
            }
        }

        Item {
            id: content
            x: screen.sideMargin
            y: screen.headerHeight + screen.tabsHeight + 8
            width: flick.width - 2 * screen.sideMargin
            height: screen.bloc.status.loaded && screen.bloc.items.count > 0 ? grid.height + (more.visible ? 60 : 0)
                    : Math.max(skeleton.height, 300)

            Grid {
                id: skeleton
                objectName: "skeleton"
                visible: screen.bloc.status.loading || screen.bloc.status.initial
                columns: screen.columns
                spacing: 12
                Repeater {
                    model: screen.skeletonCount
                    ShimmerBox { width: Math.min(screen.cellWidth, screen.desktop ? 180 : 10000); height: width * 1.5; radius: 10; value: screen.shimmer }
                }
            }

            // On the desktop one Tab stop, walked with the arrow keys.
            CardGrid {
                id: grid
                objectName: "titleGrid"
                visible: screen.bloc.status.loaded
                width: parent.width + columnSpacing
                columns: screen.columns
                oneStop: screen.desktop
                Accessible.name: screen.title
                model: screen.bloc.items
                delegate: MediaPosterTile {
                    required property var media
                    width: Math.min(grid.cardWidth, screen.desktop ? 180 : 10000)
                    item: media
                    activeFocusOnTab: !grid.oneStop
                }
            }
            Item {
                id: more
                visible: screen.bloc.isLoadingMore
                anchors { top: grid.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
                width: 28
                height: 28
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: "transparent"
                    border.width: 3
                    border.color: AppTheme.primary
                    opacity: 0.7
                    RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: more.visible }
                    Rectangle { width: 8; height: 8; radius: 4; color: AppTheme.background; anchors.top: parent.top; anchors.horizontalCenter: parent.horizontalCenter }
                }
            }

            Column {
                objectName: "emptyView"
                visible: screen.bloc.status.loaded && screen.bloc.items.count === 0
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
                spacing: 12
                Text {
                    objectName: "emptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screenPage.emptyText
                    font: TextStyles.bodyLarge.font
                    color: AppTheme.textSecondary
                }
            }

            ErrorRetryView {
                objectName: "errorView"
                visible: screen.bloc.status.error
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
                message: screen.bloc.status.message
                messageObjectName: "errorText"
                textStyle: TextStyles.bodyLarge
                retryText: "Retry"
                onRetry: screenPage.start()
            }
        }
    }

    // The bar: back button and, once scrolled (always on the desktop), the page title.
    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: screen.barHeight
        readonly property bool titleShown: screen.desktop || flick.contentY > 240
        Rectangle {
            anchors.fill: parent
            color: AppTheme.background
            opacity: screen.desktop ? 0 : (bar.titleShown ? 1 : 0)
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            id: backButton
            objectName: "backButton"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
            radius: 20
            color: Qt.rgba(0, 0, 0, 0.45)
            AppIcon { anchors.centerIn: parent; name: "chevron_left"; size: 22; color: "white" }
            Pressable { name: "Back"; radius: 22; onActivated: screen.back() }
        }
        Text {
            objectName: "barTitle"
            anchors { left: backButton.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
            text: screen.title
            opacity: bar.titleShown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            font: TextStyles.titleMedium.font
            color: screen.desktop ? "white" : AppTheme.textPrimary
        }
    }
}
