import QtQuick
import QtTest
import Tavelo

// The search pages over a stand-in controller: the television keyboard's keys and layouts, the
// television back rule, and the texts of the empty views.
Item {
    id: scene
    width: 1600
    height: 900

    Component { id: fakeBloc; FakeSearchBloc {} }
    // Under the focus root, as in the app: a back press no handler takes goes back.
    Component {
        id: tvComponent
        DpadFocusRoot {
            property alias screen: screen
            width: 1600
            height: 900
            onBackRequested: Router.pop()
            TvSearchScreen { id: screen; anchors.fill: parent; focus: true }
        }
    }
    Component { id: desktopComponent; DesktopSearchScreen { width: 1400; height: 900 } }
    Component { id: activeComponent; ActiveSearchScreen { width: 420; height: 900 } }

    SignalSpy { id: navigated; target: Router; signalName: "navigated" }

    TestCase {
        name: "SearchScreens"
        when: windowShown

        function init() {
            Router.reset()
            AppTheme.updateThemeColors(true, "#69F0AE")
        }

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible !== false)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function press(screen, name) {
            const key = find(screen.keyboard, name)
            verify(key, name)
            key.forceActiveFocus()
            keyClick(Qt.Key_Return)
        }
        function makeTv() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const root = createTemporaryObject(tvComponent, scene)
            const screen = root.screen
            screen.bloc = bloc
            tryVerify(() => screen.keyboard.firstKey() && screen.keyboard.firstKey().activeFocus)
            return screen
        }

        function test_keysTypeLowerCaseAndEditTheText() {
            const screen = makeTv()
            const taps = Haptics.total()
            verify(screen.keyboard.firstKey().objectName === "key_Q")
            press(screen, "key_D")
            press(screen, "key_U")
            press(screen, "key_space")
            press(screen, "key_layout") // only the layout changes: nothing sent
            compare(find(screen.keyboard, "key_layout").label, "ABC")
            press(screen, "key_&")
            press(screen, "key_1")
            compare(screen.text, "du &1")
            compare(screen.bloc.sent, ["d", "du", "du ", "du &", "du &1"])
            press(screen, "key_backspace")
            compare(screen.text, "du &")
            press(screen, "key_clear")
            compare(screen.text, "")
            press(screen, "key_backspace") // nothing left to remove
            compare(screen.bloc.sent, ["d", "du", "du ", "du &", "du &1", "du &", ""])
            press(screen, "key_layout")
            verify(find(screen.keyboard, "key_Q"))
            compare(Haptics.total() - taps, 10) // every key, the layout switch too
        }

        function test_backClearsATypedSearchBeforeLeaving() {
            Router.push("/media/movie/5")
            compare(Router.rootStack.depth, 1)
            const screen = makeTv()
            press(screen, "key_A")
            compare(screen.text, "a")
            keyClick(Qt.Key_Escape)
            compare(screen.text, "")
            compare(screen.bloc.sent[screen.bloc.sent.length - 1], "")
            compare(Router.rootStack.depth, 1, "the first back only clears")
            keyClick(Qt.Key_Escape)
            compare(Router.rootStack.depth, 0, "the second back leaves")
        }

        function test_tvShowsTheStateOnTheRight() {
            const screen = makeTv()
            verify(find(screen, "tvExploreGenres"))
            screen.bloc.kind = "empty"
            screen.bloc.query = "zzz"
            compare(find(screen, "emptyText").text, "No results for \"zzz\"")
            verify(!find(screen, "tvExploreGenres"))
        }

        function test_emptyTextsNameTheQuery() {
            const bloc = createTemporaryObject(fakeBloc, scene, { kind: "empty", query: "Dune 2" })
            const desktop = createTemporaryObject(desktopComponent, scene, { bloc: bloc })
            compare(find(desktop, "emptyText").text, "No results found for \"Dune 2\"")
            const phone = createTemporaryObject(activeComponent, scene, { bloc: bloc })
            compare(find(phone, "emptyText").text, "No results for \"Dune 2\"")
        }

        function test_desktopRecentChipSearchesItAgain() {
            const bloc = createTemporaryObject(fakeBloc, scene, { history: ["dune", "heat"] })
            const desktop = createTemporaryObject(desktopComponent, scene, { bloc: bloc })
            const chip = find(desktop, "recentChip")
            verify(chip)
            mouseClick(chip)
            compare(bloc.sent, ["dune"])
            compare(desktop.field.text, "dune")
            mouseClick(find(desktop, "clearAll"))
            compare(bloc.clears, 1)
        }
    }
}
