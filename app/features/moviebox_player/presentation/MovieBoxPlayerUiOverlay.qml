import QtQuick
import Tavelo.Core
import Tavelo.MovieBoxPlayer
// Picks the MovieBox player's controls for the device: the television overlay on a television,
// the pointer overlay everywhere else (phones included).
FocusScope {
    id: chooser

    required property MovieBoxPlayerScreenController screen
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
        TvMovieBoxPlayerUiOverlayContent { screen: chooser.screen }
    }
    Component {
        id: pointerComponent
        DesktopMovieBoxPlayerUiOverlayContent { screen: chooser.screen }
    }
}
