import QtQuick
import QtTest
import Tavelo

// The router's output: root pages cover the shell, covered pages keep their state, pages leave
// after their exit animation, pages get their route's arguments, dialogs have their layer.
Item {
    id: scene
    width: 1280
    height: 800

    TestCase {
        id: testCase
        name: "RouterOutlet"
        when: windowShown

        Component {
            id: outletComponent
            RouterOutlet {
                width: 1280
                height: 800
            }
        }

        function init() {
            Router.reset()
        }

        function hostOf(view, i) {
            return view.hosts[i]
        }

        function test_rootPagesCoverTheShellAndKeepCoveredPagesAlive() {
            const outlet = createTemporaryObject(outletComponent, scene)
            const root = outlet.rootNavigator
            verify(!root.visible)
            compare(Router.rootNavigatorKey, findChild(outlet, "dialogLayer"))

            Router.push("/media/tv/1399")
            verify(root.visible)
            const details = hostOf(root, 0)
            tryCompare(details, "x", 0)
            tryCompare(outlet.shell, "visible", false, 2000, "the covered shell is hidden: Tab cannot reach it")
            details.page.objectName = "scrolledDetails" // stands for any view state of the page

            Router.push("/genre/18", { title: "Drama" })
            const genre = hostOf(root, 1)
            compare(genre.pageStyle, "plain")
            tryCompare(genre, "opacity", 1)
            tryCompare(details, "visible", false) // covered, but still there

            Router.pop()
            verify(details.visible)
            compare(details.page.objectName, "scrolledDetails")
            tryVerify(() => root.retired.length === 0)
            compare(root.depth, 1)

            Router.pop()
            verify(outlet.shell.visible, "shown again as the last root page leaves")
            tryVerify(() => !root.visible)
            compare(Router.location, "/")
        }

        // A tap handler only watches a press: without a stop at the page, a tap on a page's button
        // also reached the shell's header under it (on touch and with the mouse).
        function test_tapsOnAPageStopAtThePage() {
            const outlet = createTemporaryObject(outletComponent, scene)
            const tapper = "import QtQuick\nItem { anchors.fill: parent; z: 100; property int taps: 0;"
                         + " TapHandler { onTapped: parent.taps++ } }"
            const underneath = Qt.createQmlObject(tapper, outlet.shell)
            Router.push("/genre/18", { title: "Drama" })
            const host = hostOf(outlet.rootNavigator, 0)
            tryCompare(host, "opacity", 1)
            tryCompare(host, "scale", 1)
            const button = Qt.createQmlObject(
                "import QtQuick\nItem { x: 100; y: 100; width: 80; height: 40; z: 100; property int taps: 0;"
                + " TapHandler { onTapped: parent.taps++ } }", host.page)

            mouseClick(scene, 120, 120)
            const touch = touchEvent(scene)
            touch.press(0, scene, 120, 120).commit()
            touch.release(0, scene, 120, 120).commit()
            compare(button.taps, 2)
            compare(underneath.taps, 0, "the shell under the page saw nothing")
            mouseClick(scene, 600, 600)
            compare(underneath.taps, 0, "nor a tap beside the page's controls")
        }

        function test_pagesGetTheirRouteArguments() {
            const outlet = createTemporaryObject(outletComponent, scene)
            Router.push("/person/5")
            const page = hostOf(outlet.rootNavigator, 0).page
            compare(page.route.name, "person_details")
            compare(page.route.args.name, "Cast Member")
            compare(page.route.args.id, 5)

            Router.push("/media/tv/abc")
            const details = hostOf(outlet.rootNavigator, 1).page
            compare(details.route.args.id, 0)
            compare(details.route.args.type, "tv")
            compare(details.route.args.item.title, "Loading...")

            // A route that breaks its rules is refused and changes nothing.
            verify(!Router.push("/person/abc"))
            compare(outlet.rootNavigator.depth, 2)
        }

        function test_backSwipeDismissesASlidePage() {
            const outlet = createTemporaryObject(outletComponent, scene)
            Router.push("/library/history")
            const host = hostOf(outlet.rootNavigator, 0)
            tryCompare(host, "x", 0)
            // Dragged from the left edge past a third of the width.
            mouseDrag(host, 4, 300, 700, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(Router.rootStack, "depth", 0)
            compare(Router.location, "/")
        }

        Component {
            id: titleBarComponent
            DesktopTitleBar {
                width: 1280
            }
        }

        function test_titleBarAndWindowButtons() {
            const bar = createTemporaryObject(titleBarComponent, scene)
            compare(bar.height, 40)
            const names = ["minimizeButton", "maximizeButton", "closeButton"]
            let x = -1
            for (const name of names) {
                const button = findChild(bar, name)
                compare(button.width, 46)
                compare(button.height, 36)
                const left = button.mapToItem(bar, 0, 0).x
                verify(left > x, name + " comes after the one before")
                x = left
            }
            compare(x + 46, 1280) // flush with the right edge
            compare(findChild(bar, "maximizeButton").Accessible.name, "Maximize")

            const close = findChild(bar, "closeButton")
            mouseMove(close, 10, 10)
            tryVerify(() => Qt.colorEqual(findChild(close, "fill").color, "#E81123"))
        }
    }
}
