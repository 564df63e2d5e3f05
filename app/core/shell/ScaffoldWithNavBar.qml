import QtQuick
import Tavelo.Core
// The frame around the four sections, decided on every size change: on a television the current
// section's pages alone (its screens draw TvHeaderWidget); wider than 1000 the rail beside them;
// otherwise the glass bar floating over their bottom edge. Each section keeps its own stack; a
// section's view is made the first time it is shown.
FocusScope {
    id: shell

    property bool isTv: FormFactor.isTv
    property int currentIndex: Router.currentSection
    // The system's bottom inset (a gesture bar); none on desktop systems.
    property real bottomSafeArea: 0

    readonly property string layout: isTv ? "tv" : FormFactor.isDesktopWidth(width) ? "desktop" : "phone"
    readonly property Item rail: railLoader.item
    readonly property Item bottomBar: barLoader.item
    readonly property Item content: content

    // Transparent system bars in every layout, their icons readable on the theme.
    readonly property bool darkTheme: AppTheme.isDark
    onDarkThemeChanged: SystemBars.applyFor(darkTheme)
    Component.onCompleted: SystemBars.applyFor(darkTheme)

    property var visited: [true, false, false, false]
    onCurrentIndexChanged: {
        if (!visited[currentIndex]) {
            const next = visited.slice()
            next[currentIndex] = true
            visited = next
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: AppTheme.background
    }

    Loader {
        id: railLoader
        active: shell.layout === "desktop"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: item ? item.width : 0
        sourceComponent: ExpandableNavRail {
            height: railLoader.height
            currentIndex: shell.currentIndex
            onItemTapped: index => Router.switchSection(index)
        }
    }

    Item {
        id: content
        objectName: "shellContent"
        anchors { left: railLoader.right; right: parent.right; top: parent.top; bottom: parent.bottom }

        Repeater {
            model: Router.sectionStacks
            delegate: Loader {
                required property var modelData
                required property int index
                anchors.fill: parent
                active: shell.visited[index]
                visible: index === shell.currentIndex
                focus: index === shell.currentIndex
                sourceComponent: PageStackView {
                    objectName: "sectionView" + index
                    stack: modelData
                    animates: index === shell.currentIndex
                }
            }
        }
    }

    Loader {
        id: barLoader
        active: shell.layout === "phone"
        anchors { left: parent.left; leftMargin: 20; right: parent.right; rightMargin: 20
                  bottom: parent.bottom; bottomMargin: shell.bottomSafeArea > 0 ? shell.bottomSafeArea + 8 : 16 }
        height: 64
        sourceComponent: GlassBottomBar {
            currentIndex: shell.currentIndex
            behind: content
            onItemTapped: index => Router.switchSection(index)
        }
    }
}
