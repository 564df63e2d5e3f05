import QtQuick
import Tavelo.Core
import Tavelo.Watchlist
// The Watchlist section's page: the television form on a television, else the desktop form on a
// window wider than 1,000 pixels, else the phone form. Every form asks for the watchlist on open.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.watchlistBloc
    readonly property string form: FormFactor.isTv ? "tv" : FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item formItem: loader.item

    objectName: "watchlistScreen"

    Component.onCompleted: if (bloc) bloc.load()

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: screen.form === "tv" ? tvForm : screen.form === "desktop" ? desktopForm : phoneForm
    }
    Component { id: phoneForm; MobileWatchlistScreen { bloc: screen.bloc } }
    Component { id: desktopForm; DesktopWatchlistScreen { bloc: screen.bloc } }
    Component { id: tvForm; TvWatchlistScreen { bloc: screen.bloc; focus: true } }
}
