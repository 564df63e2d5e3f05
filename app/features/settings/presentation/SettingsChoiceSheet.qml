import QtQuick
import Tavelo.Core
// A picker sheet: its title and one row per choice; the current one is highlighted in the accent
// colour with a check mark. Choosing a row reports it and closes the sheet. Choices are texts, or
// {name, color} for the accent sheet, whose rows carry a colour dot.
AppBottomSheet {
    id: sheet

    property string title
    property var choices: []
    property string current

    signal chosen(var choice)

    function nameOf(choice) { return typeof choice === "string" ? choice : choice.name }

    onOpened: {
        const index = Math.max(0, choices.findIndex(c => nameOf(c) === current))
        const row = rows.itemAt(index)
        if (row)
            row.forceActiveFocus()
    }

    Column {
        width: sheet.availableWidth
        spacing: 4

        StyledText {
            objectName: "sheetTitle"
            width: parent.width
            leftPadding: 20
            bottomPadding: 12
            text: sheet.title
            textStyle: TextStyles.titleLarge
        }
        Repeater {
            id: rows
            model: sheet.choices
            FocusScope {
                id: choiceRow
                required property var modelData
                readonly property string name: sheet.nameOf(modelData)
                readonly property bool selected: name === sheet.current
                function choose() {
                    Haptics.selection()
                    sheet.chosen(modelData)
                    sheet.close()
                }
                objectName: "choice_" + name
                width: parent.width
                height: 56
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: name
                Accessible.checked: selected
                Dpad.onActivated: choose()
                Keys.onEnterPressed: choose()
                Keys.onSpacePressed: choose()
                Accessible.onPressAction: choose()
                Keys.onReturnPressed: choose()

                Rectangle {
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    radius: 14
                    color: choiceRow.selected ? AppTheme.withAlpha(AppTheme.primary, 0.16)
                                              : choiceHover.hovered ? AppTheme.withAlpha(AppTheme.textPrimary, 0.05) : "transparent"
                    border.width: choiceRow.activeFocus ? 2 : 0
                    border.color: AppTheme.primary
                }
                Rectangle {
                    id: dot
                    visible: typeof choiceRow.modelData !== "string"
                    anchors { left: parent.left; leftMargin: 28; verticalCenter: parent.verticalCenter }
                    width: 22
                    height: 22
                    radius: 11
                    color: visible ? choiceRow.modelData.color : "transparent"
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.textPrimary, 0.3)
                }
                StyledText {
                    anchors { left: dot.visible ? dot.right : parent.left; leftMargin: dot.visible ? 14 : 28; verticalCenter: parent.verticalCenter }
                    text: choiceRow.name
                    textStyle: TextStyles.labelLarge
                    color: choiceRow.selected ? AppTheme.primaryForeground : AppTheme.textPrimary
                }
                AppIcon {
                    objectName: "checkMark"
                    visible: choiceRow.selected
                    anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
                    name: "check"
                    size: 20
                    color: AppTheme.primary
                }
                HoverHandler { id: choiceHover; cursorShape: Qt.PointingHandCursor }
                FocusRing { radius: 16 }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: choiceRow.choose() }
            }
        }
    }
}
