import QtQuick
import Tavelo.Core
// A page that lists one catalogue list: the television form on a television, the desktop form in
// windows wider than 1,000 logical pixels, the phone form otherwise, each over the controller the
// route made. The genre and network pages set what tells them apart.
FocusScope {
    id: page

    required property RoutePage route

    readonly property var bloc: route.controller
    readonly property var listId: route.args.id
    readonly property string title: route.args.title
    readonly property string form: FormFactor.isTv ? "tv"
                                  : FormFactor.isDesktopWidth(width) ? "desktop" : "mobile"
    // What tells one list page from another: the type tabs in order, the empty text, the prefix of
    // the object names (for tests and focus memory) and the television's focus regions.
    property var tabs: []
    property string emptyText: ""
    property string formName: "List"
    readonly property string lowerName: formName.charAt(0).toLowerCase() + formName.slice(1)
    property string tvGridKey: "tv_grid_"
    property string tvTopRegion: "tv_list_top"
    property string tvGridRegion: "tv_list_grid"

    function start() {
        bloc.fetchInitial(listId, title)
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Loader {
        objectName: page.lowerName + "MediaForm"
        anchors.fill: parent
        focus: true
        active: page.bloc !== null
        sourceComponent: page.form === "tv" ? tvForm : page.form === "desktop" ? desktopForm : mobileForm
    }
    Component {
        id: tvForm
        TvPagedMediaScreen {
            objectName: "tv" + page.formName + "MediaScreen"
            screenPage: page
            focus: true
        }
    }
    // The desktop form: a 400-pixel header with its title always shown, twelve skeleton tiles,
    // tiles at most 180 wide and " Titles Available".
    Component {
        id: desktopForm
        PagedMediaBody {
            objectName: "desktop" + page.formName + "MediaScreen"
            screenPage: page
            focus: true
            desktop: true
            headerHeight: 400
            skeletonCount: 12
            countSuffix: " Titles Available"
            sideMargin: 40
        }
    }
    // The phone form: a 340-pixel collapsing header whose title fades in once scrolled, nine
    // skeleton tiles and a three-column grid; a pull down starts again.
    Component {
        id: mobileForm
        PagedMediaBody {
            objectName: "mobile" + page.formName + "MediaScreen"
            screenPage: page
            focus: true
        }
    }
}
