import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.NetworkMedia
// The "/network/:id" page (the id is the platform's name): the television form on a television, the desktop form in windows wider
// than 1,000 logical pixels, the phone form otherwise, each over the controller the route made.
FocusScope {
    id: page

    required property RoutePage route

    readonly property var bloc: route.controller
    readonly property var listId: route.args.id
    readonly property string title: route.args.title
    readonly property string form: FormFactor.isTv ? "tv"
                                  : FormFactor.isDesktopWidth(width) ? "desktop" : "mobile"
    // What tells the network page from the genre page.
    readonly property var tabs: [{ type: "tv", label: "TV Series" }, { type: "movie", label: "Movies" }]
    readonly property string emptyText: "No titles available for " + title
    readonly property string tvGridKey: "tv_network_grid_"

    objectName: "networkMediaScreen"

    function start() {
        bloc.fetchInitial(listId, title)
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Loader {
        objectName: "networkMediaForm"
        anchors.fill: parent
        focus: true
        active: page.bloc !== null
        sourceComponent: page.form === "tv" ? tvForm : page.form === "desktop" ? desktopForm : mobileForm
    }
    Component {
        id: tvForm
        TvNetworkMediaScreen { screenPage: page; focus: true }
    }
    Component {
        id: desktopForm
        DesktopNetworkMediaScreen { screenPage: page; focus: true }
    }
    Component {
        id: mobileForm
        MobileNetworkMediaScreen { screenPage: page; focus: true }
    }
}
