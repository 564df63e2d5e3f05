import QtQuick
import QtTest
import Tavelo

// The settings page over a stand-in controller: the rows and their values, the pickers and the
// accent sheet, the rows that only report, and the palette following the platform's scheme.
Item {
    id: scene
    width: 480
    height: 900

    Component { id: fakeBloc; FakeSettingsBloc {} }
    Component { id: settingsScreen; SettingsScreen {} }

    TestCase {
        name: "SettingsScreen"
        when: windowShown

        function value(page, row) { return findChild(findChild(page, row), "rowValue").text }
        function make(bloc) {
            return createTemporaryObject(settingsScreen, scene, { width: 480, height: 900, bloc: bloc })
        }
        function choose(sheet, name) {
            tryCompare(sheet, "opened", true)
            const row = findChild(sheet.contentItem, "choice_" + name)
            verify(row, name)
            mouseClick(row)
            tryCompare(sheet, "visible", false)
        }

        function test_firstRunValuesAndTheRowsThatOnlyReport() {
            const page = make(createTemporaryObject(fakeBloc, scene))
            compare(value(page, "themeRow"), "Dark")
            compare(value(page, "accentRow"), "Neon Green")
            compare(value(page, "autoDeleteRow"), "Never")
            compare(value(page, "versionRow"), "v1.1.5 (12)")
            verify(!findChild(page, "versionRow").tappable)
            const storage = findChild(page, "storageRow")
            verify(!storage.tappable, "no storage manager without the downloads")
            // Measured on a worker: a size or "Unknown" replaces "Calculating...".
            tryVerify(() => value(page, "storageRow") !== "Calculating...", 5000)
            verify(/^(\d+\.\d (B|KB|MB|GB|TB)|0 B|Unknown)$/.test(value(page, "storageRow")), value(page, "storageRow"))
        }

        function test_pickersSendTheChoiceAndHighlightTheCurrentOne() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const page = make(bloc)
            const taps = Haptics.total()
            mouseClick(findChild(page, "themeRow"))
            const themes = page.themeSheet
            tryCompare(themes, "opened", true)
            compare(findChild(themes.contentItem, "sheetTitle").text, "Choose Theme")
            verify(findChild(themes.contentItem, "choice_Dark").selected)
            verify(!findChild(themes.contentItem, "choice_Light").selected)
            choose(themes, "Light")
            compare(bloc.sent, [["theme", "Light"]])
            compare(Haptics.total() - taps, 2) // the row, then the choice
            compare(value(page, "themeRow"), "Light")

            mouseClick(findChild(page, "autoDeleteRow"))
            compare(findChild(page.autoDeleteSheet.contentItem, "sheetTitle").text, "Auto-Delete Watch History")
            choose(page.autoDeleteSheet, "After 30 Days")
            compare(value(page, "autoDeleteRow"), "After 30 Days")

            mouseClick(findChild(page, "accentRow"))
            compare(findChild(page.accentSheet.contentItem, "sheetTitle").text, "Accent Color")
            choose(page.accentSheet, "Ocean Blue")
            compare(bloc.sent[2][0], "accent")
            compare(bloc.sent[2][1], "Ocean Blue")
            verify(Qt.colorEqual(bloc.sent[2][2], "#2196F3"))
            compare(value(page, "accentRow"), "Ocean Blue")
        }

        function test_anUnknownStoredAccentIsShownAsStored() {
            const bloc = createTemporaryObject(fakeBloc, scene, { accentColorName: "Midnight Teal" })
            const page = make(bloc)
            compare(value(page, "accentRow"), "Midnight Teal")
            mouseClick(findChild(page, "accentRow"))
            tryCompare(page.accentSheet, "opened", true)
            for (const entry of bloc.accentColors)
                verify(!findChild(page.accentSheet.contentItem, "choice_" + entry.name).selected)
            page.accentSheet.close()
            tryCompare(page.accentSheet, "visible", false)
        }

        function test_systemDefaultFollowsThePlatformScheme() {
            compare(AppTheme.resolveDark("System Default", true), true)
            compare(AppTheme.resolveDark("System Default", false), false)
            compare(AppTheme.resolveDark("Dark", false), true)
            compare(AppTheme.resolveDark("Light", true), false)
            compare(AppTheme.resolveDark("Sepia", true), false)
            compare(AppTheme.platformDark, AppTheme.platformIsDark())
        }
    }
}
