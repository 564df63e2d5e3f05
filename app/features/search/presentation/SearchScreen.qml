import QtQuick
import Tavelo.Core
import Tavelo.Search
// The "/search" page over the application's one SearchBloc: the television form on a television,
// the desktop form in windows wider than 1,000 logical pixels, else the phone landing page.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.searchBloc
    readonly property string form: FormFactor.isTv ? "tv" : FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item formItem: loader.item

    objectName: "searchScreen"

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        active: screen.bloc !== null && screen.bloc !== undefined
        sourceComponent: screen.form === "tv" ? tvForm : screen.form === "desktop" ? desktopForm : phoneForm
    }
    Component { id: phoneForm; SearchLandingScreen { bloc: screen.bloc } }
    Component { id: desktopForm; DesktopSearchScreen { bloc: screen.bloc; focus: true } }
    Component { id: tvForm; TvSearchScreen { bloc: screen.bloc; focus: true } }
}
