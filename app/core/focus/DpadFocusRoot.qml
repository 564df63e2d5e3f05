import QtQuick
import Tavelo.Core
// The remote-control focus root around every page: the outermost focus region, with the key map
// of RemoteKeys (arrows move; select, enter, numeric enter, space and game-pad A activate; escape,
// back and game-pad B go back; the context-menu key opens menus). A back press that no
// `Dpad.onBackPressed` handler takes is reported by `backRequested`.
FocusScope {
    id: focusRoot

    property bool navigationEnabled: true
    readonly property alias region: rootRegion
    default property alias content: rootRegion.data

    signal backRequested()

    focus: true

    FocusRegion {
        id: rootRegion
        anchors.fill: parent
        regionName: "dpad_root"
        focus: true
        navigationEnabled: focusRoot.navigationEnabled
    }

    Keys.onPressed: event => {
        if (navigationEnabled && RemoteKeys.action(event.key, event.modifiers) === RemoteKeys.Back) {
            focusRoot.backRequested()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

}
