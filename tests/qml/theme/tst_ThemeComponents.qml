import QtQuick
import QtQuick.Controls
import QtTest
import Tavelo

Item {
    id: scene
    width: 800
    height: 600

    TestCase {
        name: "ThemeComponents"
        when: windowShown

        Component { id: filled; FilledButton { text: "Watch Now" } }
        Component { id: outlined; OutlinedButton { text: "Trailer" } }
        Component { id: field; AppTextField { placeholderText: "Search" } }
        Component { id: box; ShimmerBox { width: 100; height: 20 } }
        Component { id: skeleton; ShimmerSkeletonLoader { width: 400 } }
        Component { id: snack; AppSnackBar { } }
        Component { id: sheet; AppBottomSheet { Item { implicitWidth: 300; implicitHeight: 200 } } }
        Component { id: dialog; AppDialog { title: "Delete folder?" } }
        Component {
            id: sheetWithButton
            AppBottomSheet {
                readonly property alias taps: button.taps
                Item {
                    implicitWidth: 300
                    implicitHeight: 200
                    Item { id: button; width: 100; height: 60; property int taps: 0; TapHandler { onTapped: button.taps++ } }
                }
            }
        }
        Component {
            id: pageUnder
            Item { anchors.fill: parent; property int taps: 0; TapHandler { onTapped: parent.taps++ } }
        }
        Component { id: card; AppCard { Item { implicitWidth: 100; implicitHeight: 50 } } }
        Component { id: divider; AppDivider { width: 100 } }
        Component { id: styled; StyledText { text: "Tavelo" } }

        function init() {
            AppTheme.updateThemeColors(true, "#2196F3")
        }

        function test_everyComponentLoads_data() {
            return [filled, outlined, field, box, skeleton, snack, sheet, dialog, card, divider, styled]
                .map((component, i) => ({ tag: "component " + i, component: component }))
        }

        function test_everyComponentLoads(data) {
            const object = createTemporaryObject(data.component, scene)
            verify(object, "created without errors")
        }

        function test_filledButtonMetricsAndContrast() {
            const button = createTemporaryObject(filled, scene)
            verify(button.height >= 52)
            compare(button.background.radius, 18)
            compare(button.leftPadding, 22)
            compare(button.topPadding, 14)
            compare(button.font.pixelSize, 15)
            compare(button.font.weight, Font.Bold)
            compare(button.background.color, AppTheme.primary)
            compare(button.contentColor, Qt.color("white"))
            // A light accent gets dark content.
            AppTheme.updateThemeColors(true, "#FFC107")
            compare(button.contentColor, Qt.color("#06140B"))
        }

        function test_outlinedButton() {
            const button = createTemporaryObject(outlined, scene)
            verify(button.height >= 52)
            compare(button.background.radius, 18)
            compare(button.background.border.color, AppTheme.outline)
            compare(button.contentColor, AppTheme.primaryForeground)
        }

        function test_textFieldBorders() {
            const f = createTemporaryObject(field, scene, { width: 300 })
            compare(f.background.radius, 20)
            compare(f.background.color, AppTheme.surfaceContainer)
            compare(f.background.border.width, 0, "no border at rest")
            f.forceActiveFocus()
            compare(f.background.border.width, 1.5)
            compare(f.background.border.color, AppTheme.primary)
            f.error = true
            compare(f.background.border.width, 1.5)
            compare(f.background.border.color, AppTheme.error)
            f.focus = false
            compare(f.background.border.width, 1.0)
        }

        function test_shimmerBoxStops() {
            const b = createTemporaryObject(box, scene, { value: 0 })
            const stops = () => [0, 1, 2].map(i => b.gradient.stops[i].position)
            fuzzyCompare(stops()[0], 0, 1e-9)
            fuzzyCompare(stops()[1], 0, 1e-9)
            fuzzyCompare(stops()[2], 0.3, 1e-9)
            b.value = 1
            fuzzyCompare(stops()[0], 0.7, 1e-9)
            fuzzyCompare(stops()[1], 1, 1e-9)
            fuzzyCompare(stops()[2], 1, 1e-9)
            compare(b.gradient.stops[1].color, AppTheme.withAlpha(AppTheme.surfaceContainer, 0.8))
            b.animated = false
            compare(b.gradient, null)
            compare(b.color, AppTheme.surfaceElevated)
        }

        function test_skeletonFitsItsRows() {
            const s = createTemporaryObject(skeleton, scene, { rowCount: 3 })
            compare(s.implicitHeight, 3 * (70 + 2 * 14))
            // The shine runs while shown.
            const first = s.value
            tryVerify(() => s.value !== first, 1000)
        }

        function test_snackBarShowsAndRunsItsAction() {
            const bar = createTemporaryObject(snack, scene)
            let ran = 0
            bar.show("Download failed", "Retry", () => ran++)
            tryCompare(bar, "opened", true)
            compare(bar.message, "Download failed")
            compare(bar.background.radius, 18)
            compare(bar.background.color, AppTheme.surfaceElevated)
            verify(bar.y + bar.height < scene.height, "floats above the bottom edge")
            bar.action()
            compare(ran, 1)
        }

        function test_bottomSheetSlidesUp() {
            const s = createTemporaryObject(sheet, scene)
            s.open()
            tryCompare(s, "openness", 1)
            compare(s.height, 200 + s.topPadding + s.bottomPadding, "sized by its content")
            compare(s.contentItem.regionName, "bottom_sheet")
            fuzzyCompare(s.y + s.height, scene.height, 0.5)
            s.close()
            tryCompare(s, "visible", false)
        }
    
        // Tap handlers only watch a press: a tap on a sheet's control must not also reach the page
        // under the sheet.
        function test_bottomSheetKeepsTapsFromThePageUnderIt() {
            const under = createTemporaryObject(pageUnder, scene)
            const s = createTemporaryObject(sheetWithButton, scene)
            s.open()
            tryCompare(s, "openness", 1)
            const at = s.contentItem.mapToItem(scene, 50, 30)
            mouseClick(scene, at.x, at.y)
            const touch = touchEvent(scene)
            touch.press(0, scene, at.x, at.y).commit()
            touch.release(0, scene, at.x, at.y).commit()
            compare(s.taps, 2)
            compare(under.taps, 0)
        }
    }
}
