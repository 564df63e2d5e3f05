import QtQuick
import Tavelo.Core
// Stands in for a route's screen until that screen exists: the route's name, its screen and
// path, the arguments it received, a way back, and on the sections' first pages a few routes to
// open, so navigation can be tried end to end. Television section pages draw the header.
FocusScope {
    id: placeholder

    required property RoutePage route

    readonly property bool isTv: FormFactor.isTv
    // The header's section on a television: the section pages, and -1 for title and person pages.
    readonly property bool showsTvHeader: isTv && (route.isSectionRoot
        || route.routeId === "media_details" || route.routeId === "person_details")
    readonly property var samples: [
        { label: "Title details", path: "/media/movie/550" },
        { label: "Series details", path: "/media/tv/1399" },
        { label: "Person", path: "/person/287", payload: { name: "Sample Person" } },
        { label: "Genre", path: "/genre/28", payload: { title: "Action" } },
        { label: "Network", path: "/network/213", payload: { title: "Streaming" } },
        { label: "Player", path: "/player", payload: { mediaId: 550, mediaType: "movie", title: "Sample Title" } },
        { label: "Web player", path: "/embed-player" },
        { label: "History", name: "History" },
        { label: "Settings", name: "Settings" },
        { label: "Downloads", name: "Downloads" },
        { label: "Live sports", path: "/live-sports" }
    ]

    // An outlined chip in the accent's readable shade; white-filled while it has the remote's focus.
    component Chip: Rectangle {
        id: chip
        property string text
        signal clicked()

        implicitWidth: chipLabel.implicitWidth + 32
        implicitHeight: 40
        radius: 18
        activeFocusOnTab: true
        color: activeFocus ? "white"
             : chipHover.hovered ? Qt.rgba(AppTheme.primaryForeground.r, AppTheme.primaryForeground.g,
                                           AppTheme.primaryForeground.b, 0.10)
             : "transparent"
        border.width: 1
        border.color: activeFocus ? "white" : AppTheme.outline

        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: chip.clicked()
        Dpad.onActivated: chip.clicked()

        Text {
            id: chipLabel
            anchors.centerIn: parent
            text: chip.text
            color: chip.activeFocus ? "black" : AppTheme.primaryForeground
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        HoverHandler {
            id: chipHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: chip.clicked()
        }
    }

    function describe(value) {
        if (value === null || value === undefined)
            return "—"
        if (typeof value === "object")
            return value.title !== undefined ? value.title : JSON.stringify(value)
        return String(value)
    }

    function open(sample) {
        if (sample.name)
            Router.pushNamed(sample.name)
        else
            Router.push(sample.path, sample.payload)
    }

    Rectangle {
        anchors.fill: parent
        color: placeholder.route.pageStyle === "fade" ? "black" : AppTheme.background
    }

    TvHeaderWidget {
        id: tvHeader
        visible: placeholder.showsTvHeader
        anchors { left: parent.left; right: parent.right; top: parent.top }
        currentIndex: placeholder.route.section >= 0 ? placeholder.route.section : -1
        z: 1
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: tvHeader.visible ? tvHeader.height : 0
        contentHeight: Math.max(height, column.implicitHeight + 120)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: Math.min(parent.width - 48, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(48, (parent.height - implicitHeight) / 2 - 24)
            spacing: 12

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: placeholder.route.name !== "" ? placeholder.route.name : placeholder.route.screen
                color: AppTheme.textPrimary
                font.pixelSize: 32
                font.weight: Font.Bold
                font.letterSpacing: -0.8
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: placeholder.route.screen + "  ·  " + placeholder.route.location
                color: AppTheme.textSecondary
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "This screen arrives with its feature."
                color: AppTheme.textSecondary
                font.pixelSize: 13
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                topPadding: 8
                Repeater {
                    model: Object.keys(placeholder.route.args)
                    delegate: Text {
                        required property string modelData
                        text: modelData + ": " + placeholder.describe(placeholder.route.args[modelData])
                        color: AppTheme.textPrimary
                        font.pixelSize: 14
                        font.family: "monospace"
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: 8
                topPadding: 16
                visible: placeholder.route.isSectionRoot

                Repeater {
                    model: placeholder.samples
                    delegate: Chip {
                        required property var modelData
                        text: modelData.label
                        onClicked: placeholder.open(modelData)
                    }
                }
            }

            Chip {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Router.canPop && !placeholder.route.isSectionRoot
                text: "Back"
                onClicked: Router.popPage(placeholder.route)
            }
        }
    }
}
