import QtQuick
import QtTest
import Tavelo

// The section shell: which switcher each form factor and width gets, where the phone bar sits,
// the rail's toggle, and switching through the bar.
Item {
    id: scene
    width: 1400
    height: 900

    TestCase {
        id: testCase
        name: "ScaffoldWithNavBar"
        when: windowShown

        Component {
            id: shellComponent
            ScaffoldWithNavBar {
                isTv: false
                height: 860
            }
        }

        function init() {
            Router.reset()
        }

        function test_switcherFollowsFormFactorAndWidth_data() {
            return [
                { tag: "phone 420", tv: false, width: 420, bar: true, rail: false },
                { tag: "1000 is still phone", tv: false, width: 1000, bar: true, rail: false },
                { tag: "1001 is desktop", tv: false, width: 1001, bar: false, rail: true },
                { tag: "desktop 1280", tv: false, width: 1280, bar: false, rail: true },
                { tag: "tv 420", tv: true, width: 420, bar: false, rail: false },
                { tag: "tv 1000", tv: true, width: 1000, bar: false, rail: false },
                { tag: "tv 1920", tv: true, width: 1920, bar: false, rail: false },
            ]
        }

        function test_switcherFollowsFormFactorAndWidth(data) {
            const shell = createTemporaryObject(shellComponent, scene, { isTv: data.tv, width: data.width })
            compare(shell.bottomBar !== null, data.bar, "bottom bar")
            compare(shell.rail !== null, data.rail, "rail")
            // The pages fill what the switcher leaves: everything but the rail.
            compare(shell.content.width, data.width - (data.rail ? 88 : 0))
        }

        function test_resizingSwitchesLiveAndRebuildsTheRailCollapsed() {
            const shell = createTemporaryObject(shellComponent, scene, { width: 1280 })
            verify(shell.rail)
            mouseClick(findChild(shell.rail, "navRailToggle"))
            verify(shell.rail.expanded)
            tryCompare(shell.rail, "width", 240)
            compare(shell.content.x, 240)

            shell.width = 1000
            compare(shell.rail, null)
            verify(shell.bottomBar)
            shell.width = 1200
            verify(shell.rail)
            verify(!shell.rail.expanded)
            compare(shell.rail.width, 88)
        }

        function test_phoneBarIsInsetAndGivesTheCurrentItemTwiceTheWidth() {
            const shell = createTemporaryObject(shellComponent, scene, { width: 420 })
            const bar = shell.bottomBar
            const origin = bar.mapToItem(shell, 0, 0)
            compare(origin.x, 20)
            compare(bar.width, 380)
            compare(bar.height, 64)
            compare(shell.height - (origin.y + bar.height), 16)
            shell.bottomSafeArea = 24
            compare(shell.height - (bar.mapToItem(shell, 0, 0).y + bar.height), 32)

            const home = findChild(bar, "navBarItem0")
            const search = findChild(bar, "navBarItem1")
            tryCompare(home, "width", 2 * search.width)
            compare(home.Accessible.name, "Home")
            verify(home.Accessible.checked)
            verify(!search.Accessible.checked)
        }

        function test_barTapsSwitchSectionsAndTheCurrentOneResets() {
            const shell = createTemporaryObject(shellComponent, scene, { width: 420 })
            const bar = shell.bottomBar
            mouseClick(findChild(bar, "navBarItem1"))
            compare(Router.currentSection, 1)
            Router.pushNamed("Active Search")
            compare(Router.location, "/search/active-search")

            mouseClick(findChild(bar, "navBarItem3"))
            compare(Router.location, "/library")
            mouseClick(findChild(bar, "navBarItem1"))
            compare(Router.location, "/search/active-search") // the section kept its stack
            mouseClick(findChild(bar, "navBarItem1"))
            compare(Router.location, "/search")                // tapping it again resets it
            verify(findChild(bar, "navBarItem1").Accessible.checked)
        }

        function test_railOpensLiveSportsOverTheShell() {
            const shell = createTemporaryObject(shellComponent, scene, { width: 1280 })
            const live = findChild(shell.rail, "navRailLiveSports")
            verify(live.visible)
            compare(live.Accessible.name, "Live Sports")
            verify(!live.current)
            mouseClick(live)
            compare(Router.location, "/live-sports")
            compare(Router.rootStack.depth, 1) // pushed over the section, which stays
            compare(Router.currentSection, 0)
        }

        function test_railTapsSwitchSectionsAndAnnounceTheirState() {
            const shell = createTemporaryObject(shellComponent, scene, { width: 1280 })
            const watchlist = findChild(shell.rail, "navRailItem2")
            compare(watchlist.Accessible.name, "Watchlist")
            verify(!watchlist.Accessible.checked)
            mouseClick(watchlist)
            compare(Router.currentSection, 2)
            verify(watchlist.Accessible.checked)
            verify(findChild(shell, "sectionView2").visible)
            verify(!findChild(shell, "sectionView0").visible)
        }
    }
}
