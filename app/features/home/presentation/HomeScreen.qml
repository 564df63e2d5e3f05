import QtQuick
import Tavelo.Core
import Tavelo.Home
// The "/" page: the television form on a television, else the desktop form on a window wider
// than 1,000 pixels, else the phone form, all over the application's one HomeBloc. Every form
// asks for a fresh "Continue Watching" whenever the library changes (the desktop only while its
// rows are shown).
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.homeBloc
    readonly property string form: FormFactor.isTv ? "tv" : FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item formItem: loader.item

    objectName: "homeScreen"

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: screen.form === "tv" ? tvForm : screen.form === "desktop" ? desktopForm : phoneForm
    }
    Component { id: phoneForm; MobileHomeScreen { bloc: screen.bloc } }
    Component { id: desktopForm; DesktopHomeScreen { bloc: screen.bloc } }
    Component { id: tvForm; TvHomeScreen { bloc: screen.bloc; focus: true } }

    Connections {
        target: AppControllers.libraryBloc !== undefined ? AppControllers.libraryBloc : null
        enabled: screen.bloc && (screen.form !== "desktop" || screen.bloc.status.loaded)
        function onStateChanged() {
            screen.bloc.updateContinueWatching()
        }
    }
}
