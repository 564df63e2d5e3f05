import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.MediaDetails
// The title page of "/media/:type/:id": the television form on a television, the desktop form in
// windows wider than 1000 logical pixels, the phone form otherwise. Each form reads the page's
// controller, which the route made and started with the page's entry.
FocusScope {
    id: page

    required property RoutePage route

    readonly property MediaDetailsBloc bloc: route.controller
    readonly property string form: FormFactor.isTv ? "tv"
                                  : FormFactor.isDesktopWidth(width) ? "desktop" : "mobile"

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: !page.bloc
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }

    Loader {
        id: loader
        objectName: "mediaDetailsForm"
        anchors.fill: parent
        focus: true
        active: page.bloc !== null
        sourceComponent: page.form === "tv" ? tvForm : page.form === "desktop" ? desktopForm : mobileForm
    }

    // A failed load shows no text (the form keeps the entry's own values) but offers a new try.
    ErrorRetryView {
        objectName: "mediaDetailsRetry"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
        maximumWidth: 320
        visible: !!page.bloc && page.bloc.status.error
        tv: page.form === "tv"
        onRetry: page.bloc.reload()
    }

    Component {
        id: tvForm
        TvMediaDetailsScreen { bloc: page.bloc; route: page.route; focus: true }
    }
    Component {
        id: desktopForm
        DesktopMediaDetailsScreen { bloc: page.bloc; route: page.route; focus: true }
    }
    Component {
        id: mobileForm
        MobileMediaDetailsScreen { bloc: page.bloc; route: page.route; focus: true }
    }
}
