import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Video
import Tavelo.Player
// The scraper player's settings drawer: a 380-wide glass panel at the right-hand edge. Its page
// is the screen's settings page; every choice closes the drawer first and then acts.
Drawer {
    id: drawer

    required property VideoPlayerScreenController screen
    readonly property string page: screen.settingsPage
    readonly property var speeds: [0.5, 0.75, 1.0, 1.25, 1.5, 2.0]
    readonly property var titles: ({ server: "Server", source: "Source", quality: "Quality",
                                     audio: "Audio track", subtitles: "Subtitles",
                                     speed: "Playback speed" })

    function tiles() {
        const s = screen
        const list = []
        if (s.servers.length > 1)
            list.push({ page: "server", glyph: "settings", name: "Server", value: s.serverTileValue })
        if (s.sources.length > 1)
            list.push({ page: "source", glyph: "next", name: "Source", value: s.sourceTileValue })
        list.push({ page: "quality", glyph: "aspect", name: "Quality", value: "Auto" })
        list.push({ page: "audio", glyph: "volume_high", name: "Audio track", value: s.audioTileValue })
        list.push({ page: "subtitles", glyph: "check", name: "Subtitles", value: s.subtitleTileValue })
        list.push({ page: "speed", glyph: "forward", name: "Speed", value: s.speedText(s.playbackSpeed) })
        return list
    }

    // The options of a page: {label, selected, act}.
    function options(key) {
        const s = screen
        const out = []
        switch (key) {
        case "server":
            for (const v of s.servers)
                out.push({ label: v.displayName, selected: v.current,
                           act: () => s.selectServer(v.index) })
            break
        case "source":
            for (const v of s.sources)
                out.push({ label: v.label, selected: v.current, act: () => s.selectSource(v.index) })
            break
        case "quality":
            for (const q of s.qualityLabels)
                out.push({ label: q, selected: s.currentVideoTrackTitle !== "" && q === s.currentVideoTrackTitle,
                           act: () => s.selectQuality(q) })
            break
        case "audio":
            for (const t of s.audioTracks)
                out.push({ label: t.label, selected: t.current, act: () => s.selectAudioTrack(t.id) })
            break
        case "subtitles":
            out.push({ label: "Off", selected: s.selectedSubtitleTrack === 0,
                       act: () => s.selectSubtitleTrack(0) })
            for (const t of s.subtitleTracks)
                out.push({ label: t.label, selected: t.current,
                           act: () => s.selectSubtitleTrack(t.id) })
            break
        case "speed":
            for (const v of speeds)
                out.push({ label: s.speedLabel(v), selected: Math.abs(v - s.playbackSpeed) < 1e-6,
                           act: () => s.setPlaybackSpeed(v) })
            break
        }
        return out
    }

    function choose(option) {
        drawer.close()
        option.act()
    }

    edge: Qt.RightEdge
    // Opened from the keyboard it takes the keys: Tab walks its rows, Space chooses one.
    focus: true
    width: 380
    height: parent ? parent.height : 0
    interactive: opened
    dim: false
    padding: 0

    onClosed: screen.drawerClosed()

    Connections {
        target: drawer.screen
        function onStateChanged() {
            if (drawer.screen.drawerOpen && !drawer.opened && !drawer.visible)
                drawer.open()
            else if (!drawer.screen.drawerOpen && drawer.visible)
                drawer.close()
        }
    }

    // One row of a setting's page: its text, ticked when it is the current choice.
    component OptionTile: ItemDelegate {
        id: radioTile
        property bool selected: false
        width: parent ? parent.width : 0
        height: 50
        background: Rectangle {
            radius: 12
            color: radioTile.hovered ? "#1affffff" : "transparent"
            FocusRing { target: radioTile; shown: radioTile.visualFocus; radius: 14 }
        }
        contentItem: Item {
            Text {
                textFormat: Text.PlainText
                anchors { left: parent.left; right: radioCheck.left; verticalCenter: parent.verticalCenter }
                text: radioTile.text
                elide: Text.ElideRight
                color: radioTile.selected ? AppTheme.primary : "white"
                font.pixelSize: 16
                font.weight: radioTile.selected ? Font.Bold : Font.Normal
            }
            PlayerGlyph {
                id: radioCheck
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 20; height: 20
                name: "check"
                color: AppTheme.primary
                visible: radioTile.selected
            }
        }
    }

    background: Item {
        PressBlocker {}
        // Rounded on the left only: the right corners run off the window's edge.
        Rectangle {
            anchors.fill: parent
            anchors.rightMargin: -24
            radius: 24
            color: "#b3101010"
            border.color: "#33ffffff"
            border.width: 1
            clip: true
        }
    }

    contentItem: Item {
        clip: true

        // Main page: its tiles scroll when the window is short (a phone held sideways).
        Flickable {
            id: mainPage
            objectName: "drawerMainPage"
            anchors.fill: parent
            anchors.margins: 20
            visible: drawer.page === "main"
            contentHeight: mainColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: mainColumn
                width: mainPage.width
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: "Settings"
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    bottomPadding: 10
                }
                Rectangle { width: parent.width; height: 1; color: "#26ffffff" }
                Repeater {
                    model: drawer.page === "main" ? drawer.tiles() : []
                    delegate: ItemDelegate {
                        id: tile
                        required property var modelData
                        objectName: "tile_" + modelData.page
                        width: mainColumn.width
                        height: 56
                        onClicked: drawer.screen.setSettingsPage(modelData.page)
                        background: Rectangle {
                            radius: 12
                            color: tile.hovered ? "#1affffff" : "transparent"
                            FocusRing { target: tile; shown: tile.visualFocus; radius: 14 }
                        }
                        contentItem: Item {
                            PlayerGlyph {
                                id: tileGlyph
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                width: 20; height: 20
                                name: tile.modelData.glyph
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors { left: tileGlyph.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
                                text: tile.modelData.name
                                color: "white"
                                font.pixelSize: 16
                            }
                            Text {
                                objectName: "tileValue"
                                textFormat: Text.PlainText
                                anchors { right: tileChevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                                width: Math.min(implicitWidth, 180)
                                text: tile.modelData.value
                                elide: Text.ElideRight
                                color: AppTheme.primary
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            PlayerGlyph {
                                id: tileChevron
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                width: 16; height: 16
                                name: "chevron"
                                color: "#99ffffff"
                            }
                        }
                    }
                }
            }
        }

        // A setting's page: the title stays, the options scroll.
        Column {
            id: optionPage
            objectName: "drawerOptionPage"
            anchors.fill: parent
            anchors.margins: 20
            visible: drawer.page !== "main"
            spacing: 4
            Row {
                id: optionHeader
                spacing: 8
                height: 44
                PlayerIconButton {
                    objectName: "drawerBackButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "back"
                    glyphSize: 20
                    onClicked: {
                        drawer.screen.hapticTap()
                        drawer.screen.setSettingsPage("main")
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: drawer.titles[drawer.page] || ""
                    color: "white"
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
            }
            Rectangle { id: optionRule; width: parent.width; height: 1; color: "#26ffffff" }
            Flickable {
                id: optionList
                objectName: "drawerOptionList"
                width: parent.width
                height: Math.max(0, optionPage.height - optionHeader.height - optionRule.height
                                    - 2 * optionPage.spacing)
                contentHeight: optionColumn.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator {}
                // Each page starts at its top.
                Connections {
                    target: drawer
                    function onPageChanged() { optionList.contentY = 0 }
                }

                Column {
                    id: optionColumn
                    width: optionList.width
                    spacing: 4
                    Repeater {
                        objectName: "optionRepeater"
                        model: drawer.page !== "main" ? drawer.options(drawer.page) : []
                        delegate: OptionTile {
                            required property var modelData
                            text: modelData.label
                            selected: modelData.selected
                            onClicked: drawer.choose(modelData)
                        }
                    }
                }
            }
        }
    }
}
