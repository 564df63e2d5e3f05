import QtQuick
import Tavelo

// A similar title: poster and name. Choosing it opens the title's own page.
FocusScope {
    id: tile

    required property var item // MediaListModel
    signal chosen()

    implicitWidth: 120
    implicitHeight: width * 1.5 + 6 + label.implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: item.title
    Dpad.onActivated: tile.chosen()

    Rectangle {
        id: poster
        width: parent.width
        height: width * 1.5
        radius: 10
        color: AppTheme.surfaceElevated
        border.width: tile.activeFocus || hover.hovered ? 2 : 0
        border.color: FormFactor.isTv ? "white" : AppTheme.primary
        clip: true
        Image {
            id: image
            anchors.fill: parent
            anchors.margins: parent.border.width
            source: tile.item.posterUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        DetailsIcon {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            name: "film"
            size: 32
            color: AppTheme.textSecondary
        }
    }
    Text {
        id: label
        anchors.top: poster.bottom
        anchors.topMargin: 6
        width: parent.width
        text: tile.item.title
        color: AppTheme.textPrimary
        font.pixelSize: 13
        elide: Text.ElideRight
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: tile.chosen()
    }
}
