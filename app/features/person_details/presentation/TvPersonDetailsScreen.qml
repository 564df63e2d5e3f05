import QtQuick
import Tavelo.Core
import Tavelo.PersonDetails
// The television person page under the television header (no section current): portrait, name
// and facts; the biography box, which takes the first focus, toggles between three lines and the
// whole text, and brings the page back to the top whenever it gains the focus; "Known For"; the
// credit filters ("tv_person_filters"); a six-column grid of credits. A still placeholder takes
// the focus while loading; a failure shows its message and "Retry".
FocusScope {
    id: screen

    required property var bloc
    property int personId: 0
    property RoutePage route: null
    property string filter: "all"
    property bool bioExpanded: false
    readonly property var person: bloc.person
    readonly property bool loaded: bloc.status.loaded
    readonly property alias flickable: flick

    objectName: "tvPersonDetailsScreen"

    Component.onCompleted: bloc.request(personId)

    function creditsModel() {
        return filter === "movies" ? bloc.movieCredits : filter === "tv" ? bloc.tvCredits : bloc.allCredits
    }
    // The first focus of a loaded page: the biography when there is one, else the first card.
    function focusContent() {
        if (bioBox.visible)
            bioBox.forceActiveFocus()
        else
            content.enter()
    }

    Connections {
        target: screen.bloc
        function onStateChanged() {
            if (screen.bloc.status.loaded)
                Qt.callLater(screen.focusContent)
            else if (screen.bloc.status.error)
                Qt.callLater(() => retry.forceActiveFocus())
            else if (screen.bloc.status.loading)
                placeholder.forceActiveFocus()
        }
    }

    Rectangle { anchors.fill: parent; color: "#05070A" }

    // Loading: still grey blocks that hold the focus.
    Item {
        id: placeholder
        objectName: "tvPersonPlaceholder"
        visible: screen.bloc.status.loading || screen.bloc.status.initial
        focus: visible
        anchors { fill: parent; topMargin: header.height + 16; leftMargin: 56; rightMargin: 56 }
        Rectangle { id: phPortrait; width: 120; height: 175; radius: 12; color: Qt.rgba(1, 1, 1, 0.08) }
        Column {
            anchors { left: phPortrait.right; leftMargin: 28; top: parent.top; topMargin: 8 }
            spacing: 14
            Rectangle { width: 320; height: 30; radius: 6; color: Qt.rgba(1, 1, 1, 0.08) }
            Rectangle { width: 220; height: 24; radius: 6; color: Qt.rgba(1, 1, 1, 0.08) }
            Rectangle { width: 520; height: 60; radius: 6; color: Qt.rgba(1, 1, 1, 0.08) }
        }
        Row {
            anchors { top: phPortrait.bottom; topMargin: 40 }
            spacing: 20
            Repeater {
                model: 6
                Rectangle { width: 150; height: 225; radius: 10; color: Qt.rgba(1, 1, 1, 0.08) }
            }
        }
    }

    Column {
        objectName: "tvPersonError"
        visible: screen.bloc.status.error
        anchors.centerIn: parent
        spacing: 18
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.bloc.status.message
            font.pixelSize: 22
            color: "white"
        }
        Rectangle {
            id: retry
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 46
            radius: 23
            activeFocusOnTab: true
            color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.1)
            Dpad.onActivated: screen.bloc.request(screen.personId)
            Text {
                anchors.centerIn: parent
                text: "Retry"
                font.pixelSize: 18
                color: retry.activeFocus ? "black" : "white"
            }
        }
    }

    FocusRegion {
        id: content
        regionName: "tv_person_content"
        visible: screen.loaded
        anchors.fill: parent
        upEdge: FocusRegion.Leave
        upTarget: header.region

        Flickable {
            id: flick
            anchors { fill: parent; topMargin: header.height }
            contentWidth: width
            contentHeight: body.implicitHeight + 80
            interactive: false
            boundsBehavior: Flickable.StopAtBounds

            NumberAnimation on contentY {
                id: toTop
                running: false
                to: 0
                duration: 200
                easing.type: Easing.OutCubic
            }

            Column {
                id: body
                x: 56
                y: 16
                width: flick.width - 112
                spacing: 28

                Row {
                    spacing: 28
                    PersonPortrait { width: 120; height: 175; radius: 12; source: screen.person.profileUrl }
                    Column {
                        width: body.width - 148
                        spacing: 12
                        Text {
                            objectName: "personName"
                            text: screen.person.name
                            font.pixelSize: 34
                            font.weight: Font.Bold
                            color: "white"
                        }
                        Row {
                            spacing: 10
                            PersonBadge { tv: true; label: "Department"; value: screen.person.knownForDepartment }
                            PersonBadge { tv: true; visible: screen.person.birthday !== ""; label: "Born"; value: screen.person.birthday }
                            PersonBadge { tv: true; visible: screen.person.placeOfBirth !== ""; label: "Origin"; value: screen.person.placeOfBirth }
                        }
                        Rectangle {
                            id: bioBox
                            objectName: "biographyBox"
                            visible: screen.person.biography !== ""
                            width: parent.width
                            height: bioColumn.implicitHeight + 24
                            radius: 12
                            activeFocusOnTab: true
                            color: activeFocus ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.04)
                            border.width: activeFocus ? 2 : 1
                            border.color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.1)
                            Dpad.onActivated: screen.bioExpanded = !screen.bioExpanded
                            onActiveFocusChanged: {
                                if (activeFocus)
                                    Qt.callLater(() => toTop.restart())
                            }
                            Column {
                                id: bioColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 6
                                Text {
                                    objectName: "biographyText"
                                    width: parent.width
                                    text: screen.person.biography
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: screen.bioExpanded ? 10000 : 3
                                    elide: Text.ElideRight
                                    font.pixelSize: 17
                                    color: Qt.rgba(1, 1, 1, 0.8)
                                }
                                Text {
                                    text: screen.bioExpanded ? "Show Less" : "Read More"
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: AppTheme.primary
                                }
                            }
                        }
                    }
                }

                Column {
                    objectName: "knownForSection"
                    visible: screen.bloc.knownFor.count > 0
                    width: parent.width
                    spacing: 12
                    Text { text: "Known For"; font.pixelSize: 24; font.weight: Font.DemiBold; color: "white" }
                    Row {
                        spacing: 20
                        Repeater {
                            model: screen.bloc.knownFor
                            delegate: MediaPosterTile {
                                required property var media
                                width: 150
                                item: media
                            }
                        }
                    }
                }

                FocusRegion {
                    regionName: "tv_person_filters"
                    width: chips.implicitWidth
                    height: chips.implicitHeight
                    Row {
                        id: chips
                        spacing: 12
                        PersonFilterChip {
                            tv: true
                            label: "All (" + (screen.bloc.movieCredits.count + screen.bloc.tvCredits.count) + ")"
                            selected: screen.filter === "all"
                            onChosen: screen.filter = "all"
                        }
                        PersonFilterChip {
                            tv: true
                            label: "Movies (" + screen.bloc.movieCredits.count + ")"
                            selected: screen.filter === "movies"
                            onChosen: screen.filter = "movies"
                        }
                        PersonFilterChip {
                            tv: true
                            label: "TV (" + screen.bloc.tvCredits.count + ")"
                            selected: screen.filter === "tv"
                            onChosen: screen.filter = "tv"
                        }
                    }
                }

                Grid {
                    id: creditGrid
                    objectName: "creditGrid"
                    width: parent.width
                    columns: 6
                    columnSpacing: 20
                    rowSpacing: 24
                    readonly property real cellWidth: (width - 5 * columnSpacing) / 6
                    Repeater {
                        model: screen.creditsModel()
                        delegate: MediaPosterTile {
                            required property var media
                            width: creditGrid.cellWidth
                            item: media
                        }
                    }
                }
            }
        }
    }

    TvHeaderWidget {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        currentIndex: -1
        z: 1
    }
}
