import QtQuick
import Tavelo.Core
import Tavelo.StreamingServer
// The source selector on phones and desktops: the built-in roads the flags allow, then the web
// players. Each opening starts from nothing and reads the controllers as they are now.
AppBottomSheet {
    id: sheet

    // Set by ServerSelectorHelper: the title and the actions of this opening.
    property ServerSelection selection: null
    property var serverBloc: AppControllers.streamingServerBloc
    property bool nativeEnabled: AppControllers.isFeatureEnabled("server_1_player", true)
    property bool server2Enabled: AppControllers.isFeatureEnabled("server_2_player", true)
    // Only roads with a screen to open are offered.
    readonly property bool nativeShown: nativeEnabled && (!selection || selection.nativeAvailable)
    readonly property bool server2Shown: server2Enabled && (!selection || selection.server2Available)
    readonly property bool webPlayersShown: !selection || selection.webPlayersAvailable

    maximumWidth: 560

    Connections {
        target: sheet.selection
        function onCloseRequested() { sheet.close() }
    }

    Flickable {
        id: scroller
        implicitWidth: sheet.maximumWidth - sheet.leftPadding - sheet.rightPadding
        implicitHeight: body.implicitHeight
        anchors.fill: parent
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            width: scroller.width
            leftPadding: 20
            rightPadding: 20
            bottomPadding: 8
            spacing: 12

            readonly property real innerWidth: width - leftPadding - rightPadding

            StyledText {
                objectName: "selectorTitle"
                width: body.innerWidth
                bottomPadding: 4
                text: "Select Streaming Source"
                textStyle: TextStyles.titleLarge
            }

            ServerSourceCard {
                id: nativeCard
                objectName: "nativeCard"
                visible: sheet.nativeShown
                width: body.innerWidth
                highlighted: true
                glyph: "play"
                title: "Tavelo Native Player"
                subtitle: "Multi-Quality • Subtitles • Fast & Stable"
                onTriggered: if (sheet.selection) sheet.selection.chooseNative()
            }

            ServerSourceCard {
                objectName: "server2Card"
                visible: sheet.server2Shown
                width: body.innerWidth
                glyph: "layers"
                title: "Tavelo Server 2"
                subtitle: "Multi-Server • Multi-Quality • Multi-Lang"
                onTriggered: if (sheet.selection) sheet.selection.chooseServer2()
            }

            WebPlayerSection {
                objectName: "webPlayers"
                offered: sheet.webPlayersShown
                width: body.innerWidth
                bloc: sheet.serverBloc
                onChosen: server => { if (sheet.selection) sheet.selection.chooseWebPlayer(server) }
            }
        }
    }
}
