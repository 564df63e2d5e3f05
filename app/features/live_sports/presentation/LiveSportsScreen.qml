import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.LiveSports
// The "/live-sports" page: the television form on a television, the desktop form in windows wider
// than 1,000 logical pixels, the phone form otherwise, each over the controller the route made
// (which starts loading when the page opens).
FocusScope {
    id: page

    required property RoutePage route

    readonly property LiveSportsBloc bloc: route.controller
    readonly property string form: FormFactor.isTv ? "tv"
                                  : FormFactor.isDesktopWidth(width) ? "desktop" : "mobile"

    objectName: "liveSportsScreen"

    Loader {
        id: loader
        objectName: "liveSportsForm"
        anchors.fill: parent
        focus: true
        active: page.bloc !== null
        sourceComponent: page.form === "tv" ? tvForm : page.form === "desktop" ? desktopForm : mobileForm
    }
    Component {
        id: tvForm
        TvLiveSportsScreen { bloc: page.bloc; route: page.route; focus: true }
    }
    Component {
        id: desktopForm
        DesktopLiveSportsScreen { bloc: page.bloc; route: page.route; focus: true }
    }
    Component {
        id: mobileForm
        MobileLiveSportsScreen { bloc: page.bloc; route: page.route; focus: true }
    }
}
