import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.MovieBoxPlayer
// The MovieBox player's settings drawer: a 380-wide glass panel at the right-hand edge. Its page
// is the screen's settings page; every choice closes the drawer first and then acts.
Drawer {
    id: drawer

    required property MovieBoxPlayerScreenController screen
    // What lies under the panel, blurred behind it (the video and its subtitles).
    property Item backdrop: null
    readonly property string page: screen.settingsPage
    readonly property var speeds: [0.5, 0.75, 1.0, 1.25, 1.5, 2.0]
    readonly property var titles: ({ source: "Source", quality: "Quality", audio: "Audio track",
                                     subtitles: "Subtitles", speed: "Playback speed" })

    function tiles() {
        const s = screen
        const list = []
        if (s.sourceOptions.length >= 2)
            list.push({ page: "source", glyph: "settings", name: "Source", value: s.sourceTileValue })
        list.push({ page: "quality", glyph: "aspect", name: "Quality", value: s.currentQualityLabel })
        list.push({ page: "audio", glyph: "volume_high", name: "Audio track", value: s.audioLabel })
        list.push({ page: "subtitles", glyph: "check", name: "Subtitles", value: s.subtitleLabel })
        list.push({ page: "speed", glyph: "forward", name: "Speed", value: s.speedText(s.playbackSpeed) })
        return list
    }

    function options(key) {
        const s = screen
        const out = []
        switch (key) {
        case "source":
            for (const o of s.sourceOptions)
                out.push({ label: o.label, selected: o.url === s.currentStream.url,
                           act: () => s.selectStream(o.index) })
            break
        case "quality":
            for (const o of s.qualityOptions)
                out.push({ label: o.qualityLabel, selected: o.current,
                           act: () => s.selectStream(o.index) })
            break
        case "audio":
            for (const t of s.audioTrackOptions)
                out.push({ label: t.label, selected: t.id === s.currentAudioTrackId,
                           act: () => s.selectAudioTrack(t.id) })
            break
        case "subtitles":
            out.push({ label: "Off", selected: s.selectedSubtitleIndex < 0,
                       act: () => s.selectExternalSubtitle(-1) })
            for (const f of s.subtitleFiles)
                out.push({ label: f.label, selected: f.index === s.selectedSubtitleIndex,
                           act: () => s.selectExternalSubtitle(f.index) })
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

    background: Item {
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

        // Main page.
        Column {
            objectName: "drawerMainPage"
            anchors.fill: parent
            anchors.margins: 20
            visible: drawer.page === "main"
            spacing: 4
            Text {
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
                    width: parent.width
                    height: 56
                    onClicked: drawer.screen.setSettingsPage(modelData.page)
                    background: Rectangle { radius: 12; color: tile.hovered ? "#1affffff" : "transparent" }
                    contentItem: Item {
                        MovieBoxGlyph {
                            id: tileGlyph
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            width: 20; height: 20
                            name: tile.modelData.glyph
                        }
                        Text {
                            anchors { left: tileGlyph.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
                            text: tile.modelData.name
                            color: "white"
                            font.pixelSize: 16
                        }
                        Text {
                            objectName: "tileValue"
                            anchors { right: tileChevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                            width: Math.min(implicitWidth, 180)
                            text: tile.modelData.value
                            elide: Text.ElideRight
                            color: AppTheme.primary
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                        MovieBoxGlyph {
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

        // A setting's page.
        Column {
            objectName: "drawerOptionPage"
            anchors.fill: parent
            anchors.margins: 20
            visible: drawer.page !== "main"
            spacing: 4
            Row {
                spacing: 8
                height: 44
                MovieBoxIconButton {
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
                    anchors.verticalCenter: parent.verticalCenter
                    text: drawer.titles[drawer.page] || ""
                    color: "white"
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
            }
            Rectangle { width: parent.width; height: 1; color: "#26ffffff" }
            Repeater {
                model: drawer.page !== "main" ? drawer.options(drawer.page) : []
                delegate: ItemDelegate {
                    id: radioTile
                    required property var modelData
                    width: parent.width
                    height: 50
                    onClicked: drawer.choose(modelData)
                    background: Rectangle { radius: 12; color: radioTile.hovered ? "#1affffff" : "transparent" }
                    contentItem: Item {
                        Text {
                            anchors { left: parent.left; right: radioCheck.left; verticalCenter: parent.verticalCenter }
                            text: radioTile.modelData.label
                            elide: Text.ElideRight
                            color: radioTile.modelData.selected ? AppTheme.primary : "white"
                            font.pixelSize: 16
                            font.weight: radioTile.modelData.selected ? Font.Bold : Font.Normal
                        }
                        MovieBoxGlyph {
                            id: radioCheck
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: 20; height: 20
                            name: "check"
                            color: AppTheme.primary
                            visible: radioTile.modelData.selected
                        }
                    }
                }
            }
        }
    }
}
