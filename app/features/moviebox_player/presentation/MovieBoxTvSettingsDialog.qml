import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Video
import Tavelo.MovieBoxPlayer
// The television settings dialog of the MovieBox player: categories on the left, the current
// category's options on the right (for source and quality, rows of the screen's stream choices).
// Choosing an option closes the dialog, then acts.
Popup {
    id: dialog

    required property MovieBoxPlayerScreenController screen
    property string category: "quality"
    readonly property bool sourceListed: screen.sourceChoices.count > 1
    readonly property var categories: {
        const list = []
        if (sourceListed)
            list.push({ key: "source", label: "Source" })
        list.push({ key: "quality", label: "Quality" })
        list.push({ key: "audio", label: "Audio" })
        list.push({ key: "subtitles", label: "Subtitles" })
        list.push({ key: "speed", label: "Speed" })
        return list
    }
    readonly property var speeds: [0.5, 0.75, 1.0, 1.25, 1.5, 2.0]

    function initialCategory() {
        if (sourceListed)
            return "source"
        return screen.qualityChoices.count > 0 ? "quality" : "source"
    }

    // The stream choices a category lists, or null for a category of optionsFor().
    function streamChoicesFor(key) {
        return key === "source" ? screen.sourceChoices : key === "quality" ? screen.qualityChoices : null
    }

    // The options of the audio, subtitles and speed categories: {label, selected, act}.
    function optionsFor(key) {
        const s = screen
        const out = []
        switch (key) {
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
        dialog.close()
        option.act()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 600
    height: 450
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle {
        color: "#8a000000"
        Accessible.name: "TV Settings"
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 } }

    onAboutToShow: {
        category = initialCategory()
        categoryRepeater.model = categories
    }
    onOpened: {
        for (let i = 0; i < categoryRepeater.count; ++i) {
            const item = categoryRepeater.itemAt(i)
            if (item && item.key === category) {
                item.forceActiveFocus()
                return
            }
        }
        if (categoryRepeater.count > 0)
            categoryRepeater.itemAt(0).forceActiveFocus()
    }

    background: Rectangle {
        radius: 20
        color: "#f0181818"
        border.color: "#26ffffff"
    }

    contentItem: FocusRegion {
        regionName: "tv_settings_dialog_region"
        leftEdge: FocusRegion.Stop; rightEdge: FocusRegion.Stop
        upEdge: FocusRegion.Stop; downEdge: FocusRegion.Stop
        focus: true

        Keys.onReleased: event => {
            if (event.key === Qt.Key_Back) {
                dialog.close()
                event.accepted = true
            }
        }

        Column {
            id: categoryColumn
            x: 20
            y: 24
            width: 220 - 20
            spacing: 6
            Text {
                textFormat: Text.PlainText
                text: "Settings"
                color: "white"
                font.pixelSize: 24
                font.weight: Font.Bold
                bottomPadding: 12
            }
            Repeater {
                id: categoryRepeater
                delegate: Rectangle {
                    id: categoryItem
                    required property var modelData
                    readonly property string key: modelData.key
                    objectName: "category_" + key
                    width: categoryColumn.width
                    height: 46
                    radius: 10
                    activeFocusOnTab: true
                    color: activeFocus ? "white" : dialog.category === key ? "#26ffffff" : "transparent"
                    onActiveFocusChanged: {
                        if (activeFocus)
                            dialog.category = key
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                        text: categoryItem.modelData.label
                        color: categoryItem.activeFocus ? "black" : "white"
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    PlayerGlyph {
                        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        width: 18; height: 18
                        name: "chevron"
                        visible: dialog.category === categoryItem.key && !categoryItem.activeFocus
                    }
                    MouseArea { anchors.fill: parent; onClicked: categoryItem.forceActiveFocus() }
                }
            }
        }

        // Source and quality: rows of the stream choices. Other categories: optionsFor().
        Item {
            id: optionPane
            x: 236
            y: 24
            width: dialog.width - 236 - 20
            height: dialog.height - 48
            opacity: 1
            readonly property var streamModel: dialog.streamChoicesFor(dialog.category)
            onStreamModelChanged: fade.restart()
            NumberAnimation { id: fade; target: optionPane; property: "opacity"; from: 0; to: 1; duration: 150 }

            ListView {
                id: streamList
                objectName: "streamChoiceList"
                anchors.fill: parent
                clip: true
                spacing: 4
                visible: optionPane.streamModel !== null
                model: optionPane.streamModel
                delegate: OptionRow {
                    required property string groupLabel
                    required property string qualityLabel
                    required property bool current
                    required property var stream
                    width: streamList.width
                    text: dialog.category === "source" ? groupLabel : qualityLabel
                    selected: current
                    onChosen: dialog.choose({ act: () => dialog.screen.selectStream(stream) })
                }
            }
            // The options as they are now; the rows below follow them in place, so that a row
            // the remote has focused keeps it when the screen's state moves (hide timer,
            // countdown, buffering) and the same options are computed again.
            readonly property var options: streamModel === null ? dialog.optionsFor(dialog.category) : []
            onOptionsChanged: {
                const next = options
                if (optionRows.count !== next.length) {
                    const hadFocus = optionList.activeFocus
                    const focused = optionList.currentIndex
                    optionRows.clear()
                    for (const o of next)
                        optionRows.append({ label: o.label, isSelected: o.selected })
                    fade.restart()
                    if (hadFocus && optionRows.count > 0) {
                        optionList.currentIndex = Math.min(Math.max(focused, 0), optionRows.count - 1)
                        optionList.currentItem.forceActiveFocus()
                    }
                    return
                }
                for (let i = 0; i < next.length; ++i) {
                    if (optionRows.get(i).label !== next[i].label)
                        optionRows.setProperty(i, "label", next[i].label)
                    if (optionRows.get(i).isSelected !== next[i].selected)
                        optionRows.setProperty(i, "isSelected", next[i].selected)
                }
            }
            ListModel { id: optionRows }

            ListView {
                id: optionList
                objectName: "optionList"
                anchors.fill: parent
                clip: true
                spacing: 4
                visible: optionPane.streamModel === null
                model: optionRows
                delegate: OptionRow {
                    required property int index
                    required property string label
                    required property bool isSelected
                    width: optionList.width
                    text: label
                    selected: isSelected
                    onActiveFocusChanged: {
                        if (activeFocus)
                            optionList.currentIndex = index
                    }
                    onChosen: dialog.choose(optionPane.options[index])
                }
            }
        }
    }

    // One option: its text, ticked when it is the current choice.
    component OptionRow: Rectangle {
        id: optionItem
        property string text
        property bool selected: false
        signal chosen()
        height: 48
        radius: 10
        activeFocusOnTab: true
        color: activeFocus ? "white" : "transparent"
        Dpad.onActivated: optionItem.chosen()
        Text {
            textFormat: Text.PlainText
            anchors { left: parent.left; leftMargin: 14; right: check.left; verticalCenter: parent.verticalCenter }
            text: optionItem.text
            elide: Text.ElideRight
            color: optionItem.activeFocus ? "black"
                   : optionItem.selected ? AppTheme.primary : "white"
            font.pixelSize: 17
            font.weight: optionItem.selected ? Font.Bold : Font.Normal
        }
        PlayerGlyph {
            id: check
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 20; height: 20
            name: "check"
            visible: optionItem.selected
            color: optionItem.activeFocus ? "black" : AppTheme.primary
        }
        MouseArea { anchors.fill: parent; onClicked: optionItem.chosen() }
    }
}
