import QtQuick
import QtQuick.Templates as T
import Tavelo.Core
import Tavelo.StreamingServer
// The source selector on televisions: a centred panel 480 wide, at most 85 % of the screen high,
// over a 87 % black barrier. Arrow keys move between the cards and rows (each grows to 105 % while
// focused); select runs one; the native player's card has the focus first.
T.Popup {
    id: dialog

    property ServerSelection selection: null
    property var serverBloc: AppControllers.streamingServerBloc
    property bool nativeEnabled: AppControllers.isFeatureEnabled("server_1_player", true)
    property bool server2Enabled: AppControllers.isFeatureEnabled("server_2_player", true)
    // Only roads with a screen to open are offered.
    readonly property bool nativeShown: nativeEnabled && (!selection || selection.nativeAvailable)
    readonly property bool server2Shown: server2Enabled && (!selection || selection.server2Available)
    readonly property bool webPlayersShown: !selection || selection.webPlayersAvailable

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    width: 480
    height: parent ? Math.min(implicitHeight, parent.height * 0.85) : implicitHeight
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    implicitHeight: body.implicitHeight + topPadding + bottomPadding
    padding: 28

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.94; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.87)
        Accessible.role: Accessible.Pane
        Accessible.name: "Server Selector"
    }

    Connections {
        target: dialog.selection
        function onCloseRequested() { dialog.close() }
    }

    onOpened: {
        const first = nativeCard.visible ? nativeCard : server2Card.visible ? server2Card : null
        if (first)
            first.forceActiveFocus(Qt.OtherFocusReason)
        else
            region.enter()
    }

    background: Rectangle {
        radius: 28
        PressBlocker {}
        color: AppTheme.surfaceContainer
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.4)
    }

    contentItem: FocusRegion {
        id: region
        regionName: "tv_server_selector"
        upEdge: FocusRegion.Stop
        downEdge: FocusRegion.Stop
        leftEdge: FocusRegion.Stop
        rightEdge: FocusRegion.Stop
        initialItem: nativeCard.visible ? nativeCard : null
        Dpad.onBackPressed: dialog.close()

        Flickable {
            id: scroller
            anchors.fill: parent
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: body
                // Room for a focused card's growth on both sides.
                x: 8
                width: scroller.width - 16
                topPadding: 6
                bottomPadding: 6
                spacing: 14

                StyledText {
                    objectName: "selectorTitle"
                    width: body.width
                    text: "Select Streaming Source"
                    textStyle: TextStyles.headlineSmall
                }
                StyledText {
                    width: body.width
                    // Only where there are web sources to choose.
                    visible: dialog.webPlayersShown
                    text: "Choose an alternative web source if the native player fails."
                    textStyle: TextStyles.bodyMedium
                    wrapMode: Text.WordWrap
                    bottomPadding: 6
                }

                ServerSourceCard {
                    id: nativeCard
                    objectName: "nativeCard"
                    visible: dialog.nativeShown
                    width: body.width
                    highlighted: true
                    glyph: "play"
                    title: "Tavelo Native Player"
                    subtitle: "Multi-Quality • Subtitles • Fast & Stable"
                    onTriggered: if (dialog.selection) dialog.selection.chooseNative()
                }

                ServerSourceCard {
                    id: server2Card
                    objectName: "server2Card"
                    visible: dialog.server2Shown
                    width: body.width
                    glyph: "layers"
                    title: "Tavelo Server 2"
                    onTriggered: if (dialog.selection) dialog.selection.chooseServer2()
                }

                WebPlayerSection {
                    objectName: "webPlayers"
                    offered: dialog.webPlayersShown
                    width: body.width
                    bloc: dialog.serverBloc
                    onChosen: server => { if (dialog.selection) dialog.selection.chooseWebPlayer(server) }
                }
            }
        }
    }
}
