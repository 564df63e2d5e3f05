import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.GenreMedia
// The "/genre/:id" page: the television form on a television, the desktop form in windows wider
// than 1,000 logical pixels, the phone form otherwise, each over the controller the route made.
FocusScope {
    id: page

    required property RoutePage route

    readonly property var bloc: route.controller
    readonly property var listId: route.args.id
    readonly property string title: route.args.title
    readonly property string form: FormFactor.isTv ? "tv"
                                  : FormFactor.isDesktopWidth(width) ? "desktop" : "mobile"
    // What tells the genre page from the network page.
    readonly property var tabs: [{ type: "movie", label: "Movies" }, { type: "tv", label: "TV Series" }]
    readonly property string emptyText: "No titles available in " + title
    readonly property string tvGridKey: "tv_grid_"

    objectName: "genreMediaScreen"

    function start() {
        bloc.fetchInitial(listId, title)
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Loader {
        objectName: "genreMediaForm"
        anchors.fill: parent
        focus: true
        active: page.bloc !== null
        sourceComponent: page.form === "tv" ? tvForm : page.form === "desktop" ? desktopForm : mobileForm
    }
    Component {
        id: tvForm
        TvGenreMediaScreen { screenPage: page; focus: true }
    }
    Component {
        id: desktopForm
        DesktopGenreMediaScreen { screenPage: page; focus: true }
    }
    Component {
        id: mobileForm
        MobileGenreMediaScreen { screenPage: page; focus: true }
    }
}
