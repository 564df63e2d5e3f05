import QtQuick
import Tavelo.Core
import Tavelo.Library
// The "/playlist-details" page: one folder's titles, in the desktop form on a desktop or a
// television, else the phone form. The folder shown is the one of the latest library load with
// the handed-over folder's id (so changes made elsewhere show at once), or the handed-over folder
// while there is none.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.libraryBloc
    // The folder handed over (a playlistModel).
    property var handedOver: route ? route.args.playlist : null
    readonly property string folderId: handedOver ? handedOver.id : ""
    // Bumped on every library state, so the folder is looked up again.
    property int revision: 0
    readonly property var folder: {
        revision
        const latest = bloc && folderId !== "" ? bloc.playlistById(folderId) : null
        return latest ? latest : handedOver
    }
    readonly property var folderItems: {
        revision
        return bloc && folderId !== "" ? bloc.playlistItems(folderId) : null
    }
    readonly property string form: FormFactor.isTv || FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item formItem: loader.item

    objectName: "playlistDetailsScreen"

    Connections {
        target: screen.bloc
        function onStateChanged() { screen.revision++ }
    }

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: screen.form === "desktop" ? desktopForm : phoneForm
    }
    Component { id: phoneForm; MobilePlaylistDetailsScreen { details: screen } }
    Component { id: desktopForm; DesktopPlaylistDetailsScreen { details: screen } }
}
