import QtQuick
import Tavelo.Core
import Tavelo.StreamingServer
// One built-in road of the source selector: a glyph, the road's name and an optional line of
// features. `highlighted` gives the primary-tinted look of the default road. Taps, select on the
// remote and Enter all trigger it; a focused card grows to 105 % (200 ms).
FocusScope {
    id: card

    property string title
    property string subtitle
    property string glyph: "play"
    property bool highlighted: false

    signal triggered()

    readonly property bool focused: activeFocus

    activeFocusOnTab: true
    implicitWidth: 360
    implicitHeight: Math.max(72, content.implicitHeight + 32)
    scale: focused ? 1.05 : 1.0
    z: focused ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.focusable: true
    Accessible.onPressAction: card.triggered()

    Dpad.onActivated: card.triggered()
    Keys.onSpacePressed: card.triggered()
    Keys.onReturnPressed: card.triggered()
    Keys.onEnterPressed: card.triggered()

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: card.highlighted ? AppTheme.withAlpha(AppTheme.primary, card.focused || hover.hovered ? 0.28 : 0.18)
                                : card.focused || hover.hovered ? AppTheme.surfaceElevated
                                                                : AppTheme.withAlpha(AppTheme.surfaceElevated, 0.6)
        border.width: card.focused ? 2 : 1
        border.color: card.focused ? AppTheme.primaryForeground
                                   : card.highlighted ? AppTheme.withAlpha(AppTheme.primary, 0.6)
                                                      : AppTheme.withAlpha(AppTheme.outline, 0.4)
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            id: badge
            width: 44
            height: 44
            radius: 14
            anchors.verticalCenter: parent.verticalCenter
            color: card.highlighted ? AppTheme.primary : AppTheme.withAlpha(AppTheme.primary, 0.16)
            SourceGlyph {
                anchors.centerIn: parent
                name: card.glyph
                size: 22
                color: card.highlighted ? AppTheme.onPrimary : AppTheme.primaryForeground
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - badge.width - chevron.width - 2 * content.spacing
            spacing: 4
            StyledText {
                objectName: "cardTitle"
                width: parent.width
                text: card.title
                textStyle: TextStyles.titleMedium
                elide: Text.ElideRight
            }
            StyledText {
                objectName: "cardSubtitle"
                width: parent.width
                visible: card.subtitle.length > 0
                text: card.subtitle
                textStyle: TextStyles.bodySmall
                elide: Text.ElideRight
            }
        }

        SourceGlyph {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron"
            size: 20
            color: AppTheme.textSecondary
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    FocusRing { radius: 14 }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: card.triggered() }
}
