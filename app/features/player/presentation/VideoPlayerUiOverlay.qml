import QtQuick
import Tavelo.Core
import Tavelo.Video
import Tavelo.Player
// Picks the scraper player's controls for the device: the television overlay on a television,
// the native players' pointer overlay everywhere else (phones included).
FocusScope {
    id: chooser

    required property VideoPlayerScreenController screen
    readonly property bool tv: FormFactor.isTv
    readonly property Item content: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: chooser.tv ? tvComponent : pointerComponent
    }
    Component {
        id: tvComponent
        TvVideoPlayerUiOverlayContent { screen: chooser.screen }
    }
    Component {
        id: pointerComponent
        PointerPlayerOverlay { screen: chooser.screen }
    }
}
