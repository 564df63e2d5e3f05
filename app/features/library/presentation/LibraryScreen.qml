import QtQuick
import Tavelo.Core
import Tavelo.Library
// The "/library" page: the television form on a television, else the desktop form on a window
// wider than 1,000 pixels, else the phone form, all over the application's one LibraryBloc.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.libraryBloc
    readonly property string form: FormFactor.isTv ? "tv" : FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item formItem: loader.item

    objectName: "libraryScreen"

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: screen.form === "tv" ? tvForm : screen.form === "desktop" ? desktopForm : phoneForm
    }
    Component { id: phoneForm; MobileLibraryScreen { bloc: screen.bloc } }
    Component { id: desktopForm; DesktopLibraryScreen { bloc: screen.bloc } }
    Component { id: tvForm; TvLibraryScreen { bloc: screen.bloc; focus: true } }
}
