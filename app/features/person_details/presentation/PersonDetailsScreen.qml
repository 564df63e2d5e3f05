import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.PersonDetails
// The "/person/:id" page: the television form on a television, the desktop form in windows wider
// than 1,000 logical pixels, the phone form otherwise, each over the controller the route made.
// The phone and desktop forms show the route's name in their bar until the record arrives; the
// portrait always comes from the record.
FocusScope {
    id: page

    required property RoutePage route

    readonly property PersonDetailsBloc bloc: route.controller
    readonly property int personId: route.args.id
    readonly property string name: route.args.name
    readonly property string form: FormFactor.isTv ? "tv"
                                  : FormFactor.isDesktopWidth(width) ? "desktop" : "mobile"

    objectName: "personDetailsScreen"

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: !page.bloc
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }

    Loader {
        id: loader
        objectName: "personDetailsForm"
        anchors.fill: parent
        focus: true
        active: page.bloc !== null
        sourceComponent: page.form === "tv" ? tvForm : page.form === "desktop" ? desktopForm : mobileForm
    }
    Component {
        id: tvForm
        TvPersonDetailsScreen { bloc: page.bloc; personId: page.personId; route: page.route; focus: true }
    }
    Component {
        id: desktopForm
        DesktopPersonDetailsScreen { bloc: page.bloc; personId: page.personId; name: page.name; route: page.route; focus: true }
    }
    Component {
        id: mobileForm
        MobilePersonDetailsScreen { bloc: page.bloc; personId: page.personId; name: page.name; route: page.route; focus: true }
    }
}
