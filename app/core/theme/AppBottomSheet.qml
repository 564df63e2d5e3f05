import QtQuick
import QtQuick.Templates as T
import Tavelo.Core
// The theme's modal bottom sheet: surface-container fill, top corners radius 32, a drag handle in
// the outline colour. It slides up from the bottom edge; dragging the handle down, tapping outside
// or back closes it. Content goes into the sheet below the handle, in a focus region of its own:
//     AppBottomSheet { id: sheet; Column { ... } }   sheet.open()
T.Popup {
    id: sheet

    property real maximumWidth: 640
    property real maximumHeightRatio: 0.9
    property bool showDragHandle: true
    // 0 closed, 1 fully open; the slide and the drag both move it.
    property real openness: 0

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    width: parent ? Math.min(parent.width, maximumWidth) : 0
    height: parent ? Math.min(implicitHeight, parent.height * maximumHeightRatio) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height * openness : 0

    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    topPadding: showDragHandle ? 48 : 16
    bottomPadding: 16

    enter: Transition {
        NumberAnimation { property: "openness"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "openness"; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    T.Overlay.modal: Rectangle {
        color: AppTheme.withAlpha("black", 0.54)
    }

    // The content is its own focus region, so a remote control moves within the popup.
    contentItem: FocusRegion {
        regionName: "bottom_sheet"
    }

    background: Item {
        clip: true
        PressBlocker {}
        Rectangle {
            // Rounded on all corners, with the bottom ones pushed below the sheet.
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 32
            color: AppTheme.surfaceContainer
        }
        Item {
            id: handleArea
            visible: sheet.showDragHandle
            width: parent.width
            height: 48
            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 4
                radius: 2
                color: AppTheme.outline
            }
            DragHandler {
                id: drag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startOpenness: 1
                onActiveChanged: {
                    if (active) {
                        startOpenness = sheet.openness
                    } else if (sheet.openness < 0.6) {
                        sheet.close()
                    } else {
                        sheet.openness = 1
                    }
                }
                onTranslationChanged: {
                    if (active && sheet.height > 0)
                        sheet.openness = Math.max(0, Math.min(1, startOpenness - translation.y / sheet.height))
                }
            }
        }
    }
}
