import QtQuick
import QtTest
import Tavelo

// The television header's entries as a focus region: it stops at its ends, lets up and down leave,
// gives the focus back to its last entry, only navigates to another section, and opens live
// sports from the entry before the sections.
Item {
    id: stage
    width: 1280
    height: 720

    TestCase {
        id: testCase
        name: "TvHeaderWidget"
        when: windowShown

        Component {
            id: sceneComponent
            DpadFocusRoot {
                width: 1280
                height: 720
                property alias header: header
                property alias tile: tile

                TvHeaderWidget {
                    id: header
                    width: 1280
                    currentIndex: 1
                }
                FocusRegion {
                    regionName: "content"
                    y: 200
                    width: 1280
                    height: 300
                    Rectangle {
                        id: tile
                        x: 900
                        width: 200
                        height: 120
                        activeFocusOnTab: true
                    }
                }
            }
        }

        SignalSpy {
            id: navigated
            target: Router
            signalName: "navigated"
        }

        function init() {
            Router.reset()
            Router.switchSection(1)
            navigated.clear()
        }

        function entry(scene, i) {
            return findChild(scene.header, "tvHeaderEntry" + i)
        }

        function test_layout() {
            const scene = createTemporaryObject(sceneComponent, stage)
            compare(scene.header.height, 96)
            compare(scene.header.pill.width, 400)
            compare(scene.header.pill.height, 42)
            compare(scene.header.region.regionName, "tv_top_header_region")
            compare(scene.header.pill.mapToItem(scene.header, 0, 0).x, 1280 - 36 - 400)
            // "Live Sports" sits before the pill, inside the same region.
            const live = findChild(scene.header, "tvHeaderLiveSports")
            verify(live.visible)
            verify(live.mapToItem(scene.header, live.width, 0).x < 1280 - 36 - 400)
            verify(live.mapToItem(scene.header.region, 0, 0).x >= 0)
            compare(entry(scene, 0).width, entry(scene, 3).width)
        }

        function test_leftAndRightStopAtTheEnds() {
            const scene = createTemporaryObject(sceneComponent, stage)
            verify(scene.header.region.enter())
            verify(entry(scene, 1).activeFocus) // nothing remembered yet: the current section
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(entry(scene, 3).activeFocus)
            keyClick(Qt.Key_Right)
            verify(entry(scene, 3).activeFocus)
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Left)
            verify(entry(scene, 0).activeFocus)
            keyClick(Qt.Key_Left)
            const live = findChild(scene.header, "tvHeaderLiveSports")
            verify(live.activeFocus)
            keyClick(Qt.Key_Left)
            verify(live.activeFocus)
        }

        function test_liveSportsOpensOverTheCurrentScreen() {
            const scene = createTemporaryObject(sceneComponent, stage)
            scene.header.region.enter()
            for (let i = 0; i < 2; ++i)
                keyClick(Qt.Key_Left)
            const live = findChild(scene.header, "tvHeaderLiveSports")
            verify(live.activeFocus)
            compare(live.ink, Qt.color("black"))
            keyClick(Qt.Key_Return)
            compare(Router.location, "/live-sports")
            compare(Router.rootStack.depth, 1) // a push: back returns to the search section
            compare(Router.currentSection, 1)
        }

        function test_upAndDownLeaveAndReEntryRestoresTheLastEntry() {
            const scene = createTemporaryObject(sceneComponent, stage)
            scene.header.region.enter()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(entry(scene, 3).activeFocus)
            keyClick(Qt.Key_Down)
            verify(scene.tile.activeFocus)
            keyClick(Qt.Key_Up)
            verify(entry(scene, 3).activeFocus)
        }

        function test_activatingTheCurrentSectionDoesNothing() {
            const scene = createTemporaryObject(sceneComponent, stage)
            Router.pushNamed("Active Search")
            navigated.clear()
            scene.header.region.enter()
            verify(entry(scene, 1).activeFocus)
            keyClick(Qt.Key_Return)
            compare(navigated.count, 0)
            compare(Router.location, "/search/active-search")
            verify(entry(scene, 1).activeFocus)
        }

        function test_activatingAnotherSectionGoesToItsPath() {
            const scene = createTemporaryObject(sceneComponent, stage)
            Router.push("/media/movie/550")
            scene.header.region.enter()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Space)
            compare(Router.location, "/library/watchlist")
            compare(Router.currentSection, 2)
            compare(Router.rootStack.depth, 0) // a go, not a push
        }

        function test_entryLooks() {
            const scene = createTemporaryObject(sceneComponent, stage)
            scene.header.region.enter()
            keyClick(Qt.Key_Right)
            const focused = entry(scene, 2)
            const current = entry(scene, 1)
            const other = entry(scene, 0)
            compare(focused.ink, Qt.color("black"))
            compare(current.ink, Qt.color("white"))
            compare(other.ink, Qt.rgba(1, 1, 1, 0.6))
            verify(current.Accessible.checked)
            compare(focused.Accessible.name, "Watchlist")
        }
    }
}
