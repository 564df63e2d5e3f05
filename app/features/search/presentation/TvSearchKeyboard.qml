import QtQuick
import Tavelo.Core
// The television's on-screen keyboard, the focus region "tv_keyboard_region": letters or symbols
// in three rows and the action row (layout switch, SPACE, backspace, CLEAR). It returns the focus
// to the last key on re-entry, lets it leave sideways and stops it at the top and bottom. Every
// key but the layout switch changes `text` and reports it through `edited`.
FocusRegion {
    id: keyboard

    property string text: ""
    property bool symbols: false
    readonly property var rows: symbols
        ? [["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"],
           ["@", "#", "$", "_", "&", "-", "+", "(", ")", "/"],
           ["*", "\"", "'", ":", ";", "!", "?", ",", "."]]
        : [["Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"],
           ["A", "S", "D", "F", "G", "H", "J", "K", "L"],
           ["Z", "X", "C", "V", "B", "N", "M"]]
    readonly property real keySize: 36
    readonly property real gap: 4
    // The first letter key, where the focus starts.
    function firstKey() {
        const row = rowRepeater.itemAt(0)
        if (!row)
            return null
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].objectName.startsWith("key_"))
                return row.children[i]
        }
        return null
    }

    signal edited(string text)

    // The keys' work, one function per kind of key.
    function type(character) {
        text = text + character.toLowerCase()
        edited(text)
    }
    function space() {
        text = text + " "
        edited(text)
    }
    function backspace() {
        if (text.length === 0)
            return
        text = text.slice(0, -1)
        edited(text)
    }
    function clearAll() {
        text = ""
        edited(text)
    }

    regionName: "tv_keyboard_region"
    objectName: "tvKeyboard"
    upEdge: FocusRegion.Stop
    downEdge: FocusRegion.Stop
    implicitWidth: 10 * keySize + 9 * gap
    implicitHeight: column.implicitHeight

    component Key: Rectangle {
        id: key
        property string label
        property int units: 1
        signal pressed()
        objectName: "key_" + label
        width: units * keyboard.keySize + (units - 1) * keyboard.gap
        height: keyboard.keySize
        radius: 8
        activeFocusOnTab: true
        color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.08)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, activeFocus ? 1 : 0.12)
        scale: activeFocus ? 1.08 : 1
        z: activeFocus ? 1 : 0
        Behavior on scale { NumberAnimation { duration: 120 } }
        Dpad.onActivated: {
            Haptics.light()
            key.pressed()
        }
        Text {
            anchors.centerIn: parent
            text: key.label
            font.pixelSize: key.label.length > 1 ? 13 : 16
            font.weight: Font.DemiBold
            color: key.activeFocus ? "black" : "white"
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: {
                Haptics.light()
                key.forceActiveFocus()
                key.pressed()
            }
        }
    }

    Column {
        id: column
        spacing: keyboard.gap
        Repeater {
            id: rowRepeater
            model: keyboard.rows
            delegate: Row {
                id: row
                required property var modelData
                required property int index
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: keyboard.gap
                Repeater {
                    model: row.modelData
                    delegate: Key {
                        required property string modelData
                        label: modelData
                        onPressed: keyboard.type(modelData)
                    }
                }
            }
        }
        Item { width: 1; height: 4 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: keyboard.gap
            Key {
                objectName: "key_layout"
                label: keyboard.symbols ? "ABC" : "&123"
                units: 2
                onPressed: keyboard.symbols = !keyboard.symbols
            }
            Key {
                objectName: "key_space"
                label: "SPACE"
                units: 4
                onPressed: keyboard.space()
            }
            Key {
                objectName: "key_backspace"
                label: "\u232B"
                units: 2
                onPressed: keyboard.backspace()
            }
            Key {
                objectName: "key_clear"
                label: "CLEAR"
                units: 2
                onPressed: keyboard.clearAll()
            }
        }
    }
}
