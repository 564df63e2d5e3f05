import QtQuick
import Tavelo.Core
// One section of the phone bar: the icon, and for the current section a pill and the label,
// which slides and fades in.
Item {
    id: item

    property string label
    property string icon
    property bool current: false

    signal tapped()

    readonly property color tint: current
        ? AppTheme.primaryForeground
        : Qt.rgba(AppTheme.textSecondary.r, AppTheme.textSecondary.g, AppTheme.textSecondary.b, 0.7)

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.onPressAction: item.tapped()

    Rectangle {
        id: pill
        anchors.fill: parent
        anchors.margins: 6
        radius: height / 2
        color: Qt.rgba(AppTheme.primaryForeground.r, AppTheme.primaryForeground.g,
                       AppTheme.primaryForeground.b, 0.12)
        opacity: item.current ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    }

    Row {
        anchors.centerIn: parent
        spacing: labelSlot.width > 0 ? 6 : 0

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: item.icon
            size: 22
            color: item.tint
            scale: item.current ? 1.15 : 1
            Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutBack } }
            Behavior on color { ColorAnimation { duration: 200 } }
        }

        // The label's slot grows to the label's width (250 ms) while the label fades in (200 ms)
        // and slides in from the left.
        Item {
            id: labelSlot
            anchors.verticalCenter: parent.verticalCenter
            // 0 → 1 as the item becomes current; animating this, not the width, keeps resizes
            // of the bar immediate.
            property real reveal: item.current ? 1 : 0
            Behavior on reveal { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
            width: reveal * Math.max(0, Math.min(labelText.implicitWidth, item.width - 56))
            height: labelText.implicitHeight
            clip: true

            Text {
                id: labelText
                textFormat: Text.PlainText
                text: item.label
                color: item.tint
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                width: Math.min(implicitWidth, item.width - 56)
                opacity: item.current ? 1 : 0
                x: item.current ? 0 : -8
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
            }
        }
    }

    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: item.tapped()
    }
}
