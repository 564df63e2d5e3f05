import QtQuick
import Tavelo.Core
// A named area of remote-control focus. Arrow keys that the focused item does not take move the
// focus to the nearest focusable item (`activeFocusOnTab: true`) inside the region in that
// direction. At an edge the region either stops the focus or lets it leave (to the declared
// target, else to whatever lies beyond in the enclosing region). Entering a region from outside
// gives the focus back to the item that had it last. Select/enter/space/A run the nearest
// `Dpad.onActivated` handler or click the focused button; `Dpad.onContextMenuRequested` and
// `Dpad.onBackPressed` likewise.
//
//     FocusRegion {
//         regionName: "tv_top_header_region"
//         leftEdge: FocusRegion.Stop; rightEdge: FocusRegion.Stop
//         Row { Repeater { model: 4; delegate: Button { text: index } } }
//     }
FocusScope {
    id: region

    enum Edge {
        Leave,
        Stop
    }

    property string regionName
    readonly property bool isFocusRegion: true
    // Whether key handling is on (off: keys travel on to the enclosing region untouched).
    property bool navigationEnabled: true
    // Whether entering the region restores the item that had the focus when it was left.
    property bool rememberFocus: true
    // Focused on entry when nothing is remembered; otherwise the nearest item in the direction.
    property Item initialItem: null
    // Gap kept between a newly focused item and the edge of a scrolling view around it.
    property real scrollMargin: 24

    property int leftEdge: FocusRegion.Leave
    property int rightEdge: FocusRegion.Leave
    property int upEdge: FocusRegion.Leave
    property int downEdge: FocusRegion.Leave
    // Where the focus goes when it leaves through that edge (an item or another region); when
    // unset it goes to the nearest item beyond the edge.
    property Item leftTarget: null
    property Item rightTarget: null
    property Item upTarget: null
    property Item downTarget: null

    // A move found nothing further inside the region in `direction` (a RemoteKeys action).
    // A handler that moves the focus itself takes the move.
    signal edgeReached(int direction)

    // Gives the focus to the region: the remembered item, else `initialItem`, else its first item.
    function enter() {
        const target = restoreTarget() || DpadNavigator.firstFocusable(region)
        return target ? _give(target) : false
    }

    // The item that had the focus last inside the region (the focus scope's own memory), or null.
    function rememberedItem() {
        return DpadNavigator.rememberedItem(region)
    }

    // Drops the remembered item, so the next entry starts afresh (after the content is replaced).
    function forgetFocus() {
        for (let item = rememberedItem(); item && item !== region; item = rememberedItem())
            item.focus = false
    }

    function restoreTarget() {
        const remembered = rememberFocus ? rememberedItem() : null
        if (remembered && DpadNavigator.focusable(remembered))
            return remembered
        if (initialItem && DpadNavigator.focusable(initialItem)
                && DpadNavigator.contains(region, initialItem))
            return initialItem
        return null
    }

    // Moves the focus one step; returns whether the move was taken here.
    function move(direction) {
        const from = region.Window.activeFocusItem
        if (!from)
            return false
        if (from === region)
            return enter()
        const next = DpadNavigator.findNext(from, direction, region)
        if (next)
            return _focusInto(next)
        region.edgeReached(direction)
        if (region.Window.activeFocusItem !== from)
            return true
        const target = _targetFor(direction)
        if (target)
            return target.isFocusRegion === true ? target.enter() : _give(target)
        return _edgeFor(direction) === FocusRegion.Stop
    }

    function _edgeFor(direction) {
        switch (direction) {
        case RemoteKeys.Left: return leftEdge
        case RemoteKeys.Right: return rightEdge
        case RemoteKeys.Up: return upEdge
        default: return downEdge
        }
    }

    function _targetFor(direction) {
        switch (direction) {
        case RemoteKeys.Left: return leftTarget
        case RemoteKeys.Right: return rightTarget
        case RemoteKeys.Up: return upTarget
        default: return downTarget
        }
    }

    // Entering nested regions restores their remembered item, the outermost region first.
    function _focusInto(candidate) {
        const entered = []
        for (let p = candidate.parent; p && p !== region; p = p.parent) {
            if (p.isFocusRegion === true)
                entered.unshift(p)
        }
        for (const r of entered) {
            const remembered = r.restoreTarget()
            if (remembered)
                return _give(remembered)
        }
        return _give(candidate)
    }

    function _give(item) {
        item.forceActiveFocus(Qt.TabFocusReason)
        DpadNavigator.ensureVisible(item, scrollMargin)
        return true
    }

    Keys.onPressed: event => {
        const action = navigationEnabled ? RemoteKeys.action(event.key, event.modifiers)
                                         : RemoteKeys.None
        switch (action) {
        case RemoteKeys.Up:
        case RemoteKeys.Down:
        case RemoteKeys.Left:
        case RemoteKeys.Right:
            event.accepted = region.move(action)
            break
        case RemoteKeys.Activate:
        case RemoteKeys.Back:
        case RemoteKeys.ContextMenu:
            event.accepted = DpadNavigator.runCommand(region.Window.activeFocusItem, action, region)
            break
        default:
            event.accepted = false
        }
    }
}
