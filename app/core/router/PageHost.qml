import QtQuick
import Tavelo.Core
// One page of a PageStackView: the route's screen on an opaque background, with the enter and
// leave animations of its page style and, for slide pages, the back-swipe from the left edge.
FocusScope {
    id: host

    required property RoutePage route
    // Whether a back-swipe may remove this page (not a section's first page).
    property bool canSwipeBack: false
    // Hidden under the page above it.
    property bool covered: false
    // Removed from the stack; on screen until its exit animation ends.
    property bool leaving: false
    readonly property string pageStyle: route ? route.pageStyle : "plain"
    readonly property bool busy: enterAnimation.running || leaveAnimation.running
                                 || returnAnimation.running || swipe.active
    readonly property Item page: content.item

    signal leaveFinished()

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: !covered

    Component.onCompleted: {
        route.retain()
        content.setSource(route.pageUrl, { route: route })
    }
    Component.onDestruction: route.release()

    function enter(animated) {
        if (!animated)
            return
        enterAnimation.start()
    }

    function leave(animated) {
        leaving = true
        enterAnimation.stop()
        returnAnimation.stop()
        if (animated)
            leaveAnimation.start()
        else
            leaveFinished()
    }

    Rectangle {
        anchors.fill: parent
        // The players fade in over black; every other page sits on the page background.
        color: host.pageStyle === "fade" ? "black" : AppTheme.background
        PressBlocker {}
    }

    Loader {
        id: content
        anchors.fill: parent
        focus: true
    }

    // Dragging from the left edge pulls the page away; far or fast enough, it is popped.
    Item {
        id: edge
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 24
        enabled: host.pageStyle === "slide" && host.canSwipeBack && !host.leaving
        DragHandler {
            id: swipe
            target: null
            yAxis.enabled: false
            onCentroidChanged: {
                if (active)
                    host.x = Math.max(0, centroid.scenePosition.x - centroid.scenePressPosition.x)
            }
            onActiveChanged: {
                if (active)
                    return
                const fastEnough = centroid.velocity.x > 700
                if ((host.x > host.width * 0.35 || fastEnough) && Router.popPage(host.route))
                    return
                returnAnimation.start()
            }
        }
    }

    ParallelAnimation {
        id: enterAnimation
        NumberAnimation {
            target: host; property: "x"
            from: host.pageStyle === "slide" ? host.width : 0; to: 0
            duration: host.pageStyle === "slide" ? 300 : 0
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: host; property: "opacity"
            from: host.pageStyle === "slide" ? 1 : 0; to: 1
            duration: host.pageStyle === "fade" ? 300 : host.pageStyle === "plain" ? 250 : 0
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: host; property: "scale"
            from: host.pageStyle === "plain" ? 0.94 : 1; to: 1
            duration: host.pageStyle === "plain" ? 250 : 0
            easing.type: Easing.OutCubic
        }
    }

    ParallelAnimation {
        id: leaveAnimation
        onFinished: host.leaveFinished()
        NumberAnimation {
            target: host; property: "x"
            to: host.pageStyle === "slide" ? host.width : host.x
            duration: host.pageStyle === "slide" ? 250 : 0
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: host; property: "opacity"
            to: host.pageStyle === "slide" ? 1 : 0
            duration: host.pageStyle === "fade" ? 250 : host.pageStyle === "plain" ? 200 : 0
            easing.type: Easing.InCubic
        }
        NumberAnimation {
            target: host; property: "scale"
            to: host.pageStyle === "plain" ? 0.94 : 1
            duration: host.pageStyle === "plain" ? 200 : 0
            easing.type: Easing.InCubic
        }
    }

    NumberAnimation {
        id: returnAnimation
        target: host; property: "x"
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }
}
