import QtQuick
import QtQuick.Controls
import QtTest
import Tavelo

// A header of four entries above a two-row grid, as the television screens lay them out.
Item {
    id: scene
    width: 1000
    height: 700

    component Tile: Rectangle {
        width: 100
        height: 60
        activeFocusOnTab: true
        color: activeFocus ? "white" : "gray"
    }

    DpadFocusRoot {
        id: focusRoot
        anchors.fill: parent

        FocusRegion {
            id: header
            regionName: "header"
            x: 500
            width: 440
            height: 60
            leftEdge: FocusRegion.Stop
            rightEdge: FocusRegion.Stop
            Row {
                spacing: 10
                Tile { id: h0; objectName: "h0" }
                Tile { id: h1; objectName: "h1" }
                Tile { id: h2; objectName: "h2" }
                Tile { id: h3; objectName: "h3" }
            }
        }

        FocusRegion {
            id: content
            regionName: "content"
            y: 150
            width: 1000
            height: 400
            Column {
                spacing: 40
                Row {
                    spacing: 20
                    Tile { id: a0; objectName: "a0" }
                    Tile { id: a1; objectName: "a1" }
                    Tile { id: a2; objectName: "a2" }
                }
                FocusRegion {
                    id: chips
                    regionName: "chips"
                    width: 600
                    height: 60
                    rightEdge: FocusRegion.Stop
                    Row {
                        spacing: 20
                        Tile { id: c0; objectName: "c0" }
                        Tile { id: c1; objectName: "c1" }
                    }
                }
                Row {
                    spacing: 20
                    Tile { id: b0; objectName: "b0"; visible: false }
                    Tile { id: b1; objectName: "b1"; enabled: false }
                    Tile { id: b2; objectName: "b2" }
                }
            }
        }

        FocusRegion {
            id: side
            regionName: "side"
            x: 900
            y: 600
            width: 100
            height: 100
            leftTarget: header
            Tile { id: s0; objectName: "s0" }
        }

        // Items for activation and back, below the grid.
        Item {
            y: 600
            width: 400
            height: 100

            Tile {
                id: card
                objectName: "card"
                x: 0
                property int activations: 0
                property int menus: 0
                Dpad.onActivated: activations++
                Dpad.onContextMenuRequested: menus++
            }
            Button {
                id: button
                objectName: "button"
                x: 150
                property int clicks: 0
                onClicked: clicks++
            }
            Tile {
                id: closable
                objectName: "closable"
                x: 300
                property int backs: 0
                Dpad.onBackPressed: backs++
            }
        }
    }

    SignalSpy { id: edgeSpy; target: header; signalName: "edgeReached" }
    SignalSpy { id: backSpy; target: focusRoot; signalName: "backRequested" }

    TestCase {
        name: "FocusRegion"
        when: windowShown

        function init() {
            for (const r of [header, content, chips, side])
                r.forgetFocus()
            edgeSpy.clear()
            backSpy.clear()
        }

        function focused() {
            return scene.Window.activeFocusItem ? scene.Window.activeFocusItem.objectName : ""
        }

        function press(key, times) {
            for (let i = 0; i < (times || 1); ++i)
                keyClick(key)
        }

        function test_movesToTheNearestItemInTheDirection() {
            a0.forceActiveFocus()
            press(Qt.Key_Right)
            compare(focused(), "a1")
            press(Qt.Key_Down)
            compare(focused(), "c1")
            // Hidden and disabled items are skipped.
            press(Qt.Key_Down)
            compare(focused(), "b2")
            // Nothing is left of b2 in its row (b1 is disabled, b0 hidden): the nearest item up and
            // to the left is in the chips, which give the focus back to c1.
            press(Qt.Key_Left)
            compare(focused(), "c1")
        }

        function test_edgeStopKeepsTheFocus() {
            h0.forceActiveFocus()
            press(Qt.Key_Left)
            compare(focused(), "h0")
            compare(edgeSpy.count, 1)
            compare(edgeSpy.signalArguments[0][0], RemoteKeys.Left)
            h3.forceActiveFocus()
            press(Qt.Key_Right)
            compare(focused(), "h3")
            // A nested region's stop holds even though there is room in the enclosing one.
            c1.forceActiveFocus()
            press(Qt.Key_Right)
            compare(focused(), "c1")
        }

        function test_edgeLeaveMovesOnToTheNeighbouringRegion() {
            h1.forceActiveFocus()
            press(Qt.Key_Down)
            verify(content.activeFocus, "down from the header enters the content")
            a2.forceActiveFocus()
            press(Qt.Key_Up)
            verify(header.activeFocus, "up from the first row reaches the header")
        }

        function test_reEntryRestoresTheLastFocusedChild() {
            h2.forceActiveFocus()
            press(Qt.Key_Down)
            compare(focused(), "a2")
            press(Qt.Key_Left)
            compare(focused(), "a1")
            // Up: the header gives the focus back to h2, not to h0 which lies nearest to a1.
            press(Qt.Key_Up)
            compare(focused(), "h2")
            // Down again: the content returns to a1, not to a2 below h2.
            press(Qt.Key_Down)
            compare(focused(), "a1")
            compare(content.rememberedItem(), a1)
            // Forgotten, the region is entered at the nearest item again.
            h2.forceActiveFocus()
            content.forgetFocus()
            press(Qt.Key_Down)
            compare(focused(), "a2")
        }

        function test_nestedRegionRestoresItsOwnChild() {
            c1.forceActiveFocus()
            a0.forceActiveFocus()
            press(Qt.Key_Down)
            compare(focused(), "c1", "the chips remember c1 although c0 lies below a0")
        }

        function test_forgottenChildFallsBackToTheNearestItem() {
            h3.forceActiveFocus()
            a0.forceActiveFocus()
            h3.visible = false
            press(Qt.Key_Up)
            compare(focused(), "h0")
            h3.visible = true
        }

        function test_leaveTargetAndEdgeHandlers() {
            s0.forceActiveFocus()
            h1.forceActiveFocus()
            s0.forceActiveFocus()
            press(Qt.Key_Left)
            compare(focused(), "h1", "the left target region is entered at its remembered entry")

            // An edge handler that moves the focus takes the move.
            const redirect = () => a0.forceActiveFocus()
            header.edgeReached.connect(redirect)
            h0.forceActiveFocus()
            press(Qt.Key_Left)
            header.edgeReached.disconnect(redirect)
            compare(focused(), "a0")
        }

        function test_aFocusedRegionEntersOnTheFirstArrow() {
            content.forceActiveFocus()
            verify(content.activeFocus)
            press(Qt.Key_Down)
            compare(focused(), "a0")
        }
    }

    TestCase {
        name: "DpadCommands"
        when: windowShown

        function test_activateKeys_data() {
            return [
                { tag: "select", key: Qt.Key_Select, modifiers: Qt.NoModifier },
                { tag: "enter", key: Qt.Key_Return, modifiers: Qt.NoModifier },
                { tag: "numeric enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
                { tag: "space", key: Qt.Key_Space, modifiers: Qt.NoModifier },
            ]
        }

        function test_activateKeys(data) {
            card.activations = 0
            card.forceActiveFocus()
            keyClick(data.key, data.modifiers)
            compare(card.activations, 1)

            button.clicks = 0
            button.forceActiveFocus()
            keyClick(data.key, data.modifiers)
            compare(button.clicks, 1)
        }

        function test_contextMenuAndBack() {
            card.activations = 0
            card.forceActiveFocus()
            keyClick(Qt.Key_Menu)
            compare(card.menus, 1)
            backSpy.clear()
            keyClick(Qt.Key_Escape)
            compare(backSpy.count, 1, "a back nobody handles reaches the root")
            closable.forceActiveFocus()
            keyClick(Qt.Key_Back)
            keyClick(Qt.Key_Escape)
            compare(closable.backs, 2)
            compare(backSpy.count, 1)
            // A chord is not a remote key.
            card.forceActiveFocus()
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(card.activations, 0)
        }
    }
}
