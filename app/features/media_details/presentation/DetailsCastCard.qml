import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo.Core
import Tavelo.MediaDetails
// A cast member: a round photo (a person icon without one), the name and the character, one line
// each. Choosing it opens the person's page.
FocusScope {
    id: card

    required property var member // CastMember
    property real photoSize: 72
    signal chosen()

    implicitWidth: Math.max(photoSize + 8, 96)
    implicitHeight: photoSize + 8 + name.implicitHeight + character.implicitHeight + 2
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: member.name
    Dpad.onActivated: card.chosen()
    Keys.onReturnPressed: card.chosen()
    Keys.onEnterPressed: card.chosen()
    Keys.onSpacePressed: card.chosen()
    Accessible.onPressAction: card.chosen()

    Rectangle {
        id: photo
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.photoSize
        height: width
        radius: width / 2
        color: AppTheme.surfaceElevated
        border.width: card.activeFocus || hover.hovered ? 3 : 0
        border.color: FormFactor.isTv ? "white" : AppTheme.primary
        Image {
            id: image
            anchors.fill: parent
            anchors.margins: parent.border.width
            source: card.member.profileUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: false // drawn through the round mask below
            sourceSize.width: 185
        }
        // A rectangle's clip is square whatever its radius; the mask makes the photo round.
        Rectangle {
            id: roundMask
            anchors.fill: image
            radius: width / 2
            visible: false
        }
        OpacityMask {
            anchors.fill: image
            source: image
            maskSource: roundMask
            visible: image.status === Image.Ready
        }
        DetailsIcon {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            name: "person"
            size: card.photoSize * 0.5
            color: AppTheme.textSecondary
        }
    }
    Text {
        id: name
        textFormat: Text.PlainText
        anchors.top: photo.bottom
        anchors.topMargin: 8
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: card.member.name
        color: AppTheme.textPrimary
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Text {
        id: character
        textFormat: Text.PlainText
        anchors.top: name.bottom
        anchors.topMargin: 2
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: card.member.character
        color: AppTheme.textSecondary
        font.pixelSize: 12
        elide: Text.ElideRight
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing { radius: 12 }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: card.chosen()
    }
}
