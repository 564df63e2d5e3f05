import QtQuick
import Tavelo.Core
import Tavelo.Library
// The "/library/history" page (named "History"): the whole watch history in the television,
// desktop or phone form, over the application's one LibraryBloc.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.libraryBloc
    readonly property string form: FormFactor.isTv ? "tv" : FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item formItem: loader.item

    objectName: "watchHistoryScreen"

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: screen.form === "tv" ? tvForm : screen.form === "desktop" ? desktopForm : phoneForm
    }
    Component { id: phoneForm; MobileWatchHistoryScreen { bloc: screen.bloc } }
    Component { id: desktopForm; DesktopWatchHistoryScreen { bloc: screen.bloc } }
    Component { id: tvForm; TvWatchHistoryScreen { bloc: screen.bloc; focus: true } }
}
