import QtQuick
import Tavelo.Core
import Tavelo.Home
// The featured titles at the top of the home page, one page per title. Phone and desktop move
// on by themselves (every 9 s / 8 s, 600 ms ease-in-out to (current + 1) mod count); the
// television slider never does. Each page shows the backdrop under a gradient, the rating chip,
// "Movie • 2024", the title and "Watch Now" (the title's page); phone and television add the
// bookmark, whose look flips at once when chosen; the desktop adds the overview.
Item {
    id: hero

    // The featured entries.
    property MediaListItemModel items: null
    // "phone", "desktop" or "tv".
    property string form: "phone"
    property int autoAdvanceMs: form === "phone" ? 9000 : form === "desktop" ? 8000 : 0
    // Space kept clear at the top of each page (the phone header's buttons).
    property real topInset: 0
    property real sideMargin: form === "desktop" ? 48 : form === "tv" ? 48 : 18
    readonly property int count: pages.count
    property int currentIndex: 0
    readonly property alias pages: pages
    // The current page's "Watch Now" (the television's initial focus). Kept by the pages
    // themselves: a page is made after the rows arrive, so asking the list when they arrive
    // finds none.
    readonly property Item currentWatchButton: currentPage ? currentPage.watchButton : null
    property Item currentPage: null
    function findCurrentPage() {
        currentPage = pages.count > 0 ? pages.itemAtIndex(currentIndex) : null
    }
    onCurrentIndexChanged: {
        findCurrentPage()
        // A keyboard user paging with the arrow keys stays on the page's "Watch Now".
        if (form === "desktop" && pages.activeFocus && currentWatchButton)
            currentWatchButton.forceActiveFocus(Qt.TabFocusReason)
    }

    function open(item) {
        Router.push("/media/" + item.mediaType + "/" + item.id, item)
    }
    function showPage(index, animated) {
        if (pages.count === 0 || pages.width <= 0)
            return
        const target = index * pages.width
        currentIndex = index
        if (!animated) {
            mover.stop()
            pages.contentX = target
            return
        }
        mover.from = pages.contentX
        mover.to = target
        mover.restart()
    }
    // One tick of the auto-advance; nothing while the slider is off screen or empty.
    function advance() {
        if (!hero.visible || pages.count === 0)
            return
        showPage((currentIndex + 1) % pages.count, true)
    }

    clip: true

    ListView {
        id: pages
        objectName: "heroPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        interactive: hero.form !== "tv"
        keyNavigationEnabled: false
        model: hero.items
        cacheBuffer: width
        onMovementEnded: hero.currentIndex = Math.max(0, Math.min(count - 1, Math.round(contentX / Math.max(1, width))))
        onWidthChanged: hero.showPage(hero.currentIndex, false)

        delegate: FocusScope {
            id: page
            required property var media
            required property int index
            readonly property Item watchButton: watch
            Component.onCompleted: if (index === hero.currentIndex) hero.currentPage = page
            Component.onDestruction: if (hero.currentPage === page) hero.currentPage = null
            // Asked of the watchlist once, when the page is made; flipped locally afterwards. The
            // desktop hero has no bookmark and never asks.
            property bool inWatchlist: {
                if (hero.form === "desktop")
                    return false
                const watchlist = AppControllers.watchlistBloc
                return watchlist && media ? watchlist.isInWatchlist(media.id) : false
            }

            width: pages.width
            height: pages.height
            onActiveFocusChanged: if (activeFocus && hero.currentIndex !== index) hero.showPage(index, true)

            function toggleWatchlist() {
                inWatchlist = !inWatchlist
                const watchlist = AppControllers.watchlistBloc
                if (watchlist)
                    watchlist.toggle(media)
            }

            Item {
                anchors.fill: parent
                clip: true
                PosterImage {
                    width: parent.width
                    // The desktop crops a little above the middle of the backdrop.
                    height: hero.form === "desktop" ? parent.height * 1.2 : parent.height
                    source: page.media.backdropUrl !== "" ? page.media.backdropUrl : page.media.posterUrl
                    iconSize: 48
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, hero.form === "phone" ? 0.35 : 0.1) }
                    GradientStop { position: 0.45; color: Qt.rgba(0, 0, 0, 0.15) }
                    GradientStop { position: 0.8; color: AppTheme.withAlpha(AppTheme.background, 0.75) }
                    GradientStop { position: 1.0; color: AppTheme.background }
                }
            }
            Rectangle {
                visible: hero.form !== "phone"
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: parent.width * 0.6
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: AppTheme.withAlpha(AppTheme.background, 0.85) }
                    GradientStop { position: 1.0; color: "transparent" }
                }
            }

            Column {
                id: info
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                          leftMargin: hero.sideMargin; rightMargin: hero.form === "phone" ? hero.sideMargin : parent.width * 0.4
                          bottomMargin: hero.form === "phone" ? 26 : hero.form === "tv" ? 36 : 48 }
                spacing: hero.form === "desktop" ? 12 : 8

                Rectangle {
                    objectName: "ratingChip"
                    width: ratingRow.implicitWidth + 16
                    height: 26
                    radius: 13
                    color: Qt.rgba(0, 0, 0, 0.5)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.2)
                    Row {
                        id: ratingRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text { textFormat: Text.PlainText; text: "\u2605"; color: "#FFC107"; font.pixelSize: 13 }
                        Text { textFormat: Text.PlainText; text: page.media.rating; color: "white"; font.pixelSize: 13; font.weight: Font.DemiBold }
                    }
                }
                Text {
                    objectName: "metaLine"
                    textFormat: Text.PlainText
                    text: page.media.typeLabel + " \u2022 " + page.media.year
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.pixelSize: hero.form === "desktop" ? 16 : 14
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: page.media.title ? page.media.title : "Untitled"
                    color: "white"
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    maximumLineCount: hero.form === "tv" ? 1 : 2
                    font.pixelSize: hero.form === "desktop" ? 46 : hero.form === "tv" ? 38 : 28
                    font.weight: Font.Bold
                    font.letterSpacing: -0.5
                }
                Text {
                    textFormat: Text.PlainText
                    visible: hero.form === "desktop"
                    width: parent.width
                    text: page.media.overview
                    color: Qt.rgba(1, 1, 1, 0.8)
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pixelSize: 16
                    lineHeight: 1.3
                }
                Item { width: 1; height: hero.form === "desktop" ? 6 : 2 }
                Row {
                    spacing: 12
                    FocusScope {
                        id: watch
                        objectName: "watchNow"
                        readonly property bool lit: hero.form === "tv" ? activeFocus : watchHover.hovered
                        width: watchRow.implicitWidth + (hero.form === "desktop" ? 56 : 40)
                        height: hero.form === "desktop" ? 54 : 46
                        // On the desktop only the shown page's button is a Tab stop; Left and
                        // Right page through the titles.
                        activeFocusOnTab: hero.form === "tv" || (hero.form === "desktop" && page.index === hero.currentIndex)
                        Dpad.onActivated: hero.open(page.media)
                        Keys.onReturnPressed: hero.open(page.media)
                        Keys.onEnterPressed: hero.open(page.media)
                        Keys.onSpacePressed: hero.open(page.media)
                        Keys.onLeftPressed: (event) => {
                            event.accepted = hero.form === "desktop"
                            if (event.accepted)
                                hero.showPage((hero.currentIndex + pages.count - 1) % pages.count, true)
                        }
                        Keys.onRightPressed: (event) => {
                            event.accepted = hero.form === "desktop"
                            if (event.accepted)
                                hero.showPage((hero.currentIndex + 1) % pages.count, true)
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: "Watch Now: " + (page.media && page.media.title ? page.media.title : "")
                        Accessible.focusable: true
                        Accessible.onPressAction: hero.open(page.media)
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: hero.form === "tv" ? (watch.lit ? "white" : Qt.rgba(1, 1, 1, 0.12))
                                                      : (watch.lit ? Qt.lighter(AppTheme.primary, 1.1) : AppTheme.primary)
                            border.width: hero.form === "tv" ? 2 : 0
                            border.color: Qt.rgba(1, 1, 1, watch.lit ? 1 : 0.5)
                        }
                        Row {
                            id: watchRow
                            anchors.centerIn: parent
                            spacing: 8
                            Text {
                                textFormat: Text.PlainText
                                text: "\u25B6"
                                font.pixelSize: hero.form === "desktop" ? 18 : 15
                                color: hero.form === "tv" ? (watch.lit ? "black" : "white") : AppTheme.onPrimary
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: "Watch Now"
                                font.pixelSize: hero.form === "desktop" ? 18 : 16
                                font.weight: Font.DemiBold
                                color: hero.form === "tv" ? (watch.lit ? "black" : "white") : AppTheme.onPrimary
                            }
                        }
                        FocusRing { radius: height / 2 + 2 }
                        HoverHandler { id: watchHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: hero.open(page.media) }
                    }
                    FocusScope {
                        id: bookmark
                        objectName: "heroBookmark"
                        visible: hero.form !== "desktop"
                        readonly property bool lit: hero.form === "tv" && activeFocus
                        width: 46
                        height: 46
                        activeFocusOnTab: hero.form === "tv"
                        Dpad.onActivated: page.toggleWatchlist()
                        Accessible.role: Accessible.Button
                        Accessible.name: page.inWatchlist ? "Remove from watchlist" : "Add to watchlist"
                        Accessible.onPressAction: page.toggleWatchlist()
                        Rectangle {
                            anchors.fill: parent
                            radius: 23
                            color: bookmark.lit ? "white" : Qt.rgba(0, 0, 0, 0.45)
                            border.width: 1
                            border.color: Qt.rgba(1, 1, 1, 0.5)
                        }
                        BookmarkGlyph {
                            anchors.centerIn: parent
                            filled: page.inWatchlist
                            color: bookmark.lit ? "black" : "white"
                        }
                        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: page.toggleWatchlist() }
                    }
                }
            }
        }

        NumberAnimation {
            id: mover
            target: pages
            property: "contentX"
            duration: 600
            easing.type: Easing.InOutCubic
        }
    }

    Timer {
        id: ticker
        interval: Math.max(1, hero.autoAdvanceMs)
        repeat: true
        // Held while the keyboard focus is on the slider: the focused button must not slide away.
        running: hero.autoAdvanceMs > 0 && hero.visible && pages.count > 0 && !pages.activeFocus
        onTriggered: hero.advance()
    }

    // One dot per page, the current one wider (phone and desktop in the accent, television white).
    Row {
        id: dots
        objectName: "heroDots"
        spacing: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: hero.form === "phone" ? 10 : hero.form === "tv" ? 16 : 24
        anchors.right: hero.form === "desktop" ? parent.right : undefined
        anchors.rightMargin: hero.form === "desktop" ? 48 : 0
        anchors.horizontalCenter: hero.form === "desktop" ? undefined : parent.horizontalCenter
        visible: pages.count > 1
        Repeater {
            model: pages.count
            Rectangle {
                required property int index
                readonly property bool current: index === hero.currentIndex
                height: hero.form === "desktop" ? 6 : hero.form === "tv" ? 4 : 5
                width: hero.form === "desktop" ? (current ? 32 : 8) : hero.form === "tv" ? (current ? 24 : 6) : (current ? 22 : 6)
                radius: height / 2
                color: hero.form === "tv" ? (current ? "white" : Qt.rgba(1, 1, 1, 0.3))
                                          : (current ? AppTheme.primary : Qt.rgba(1, 1, 1, 0.4))
                Behavior on width { enabled: hero.form !== "tv"; NumberAnimation { duration: 250 } }
                Behavior on color { enabled: hero.form !== "tv"; ColorAnimation { duration: 250 } }
            }
        }
    }
}
