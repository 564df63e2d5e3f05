import QtQuick
import Tavelo.Core
// Shows one navigator's stack (a PageStack of the Router) as a pile of pages, animating the top
// page in and out by its page style. Pages under the top one stay alive, hidden, and keep their
// state; they are only shown while the page above them moves.
FocusScope {
    id: view

    property PageStack stack: null
    // Off for a view that is not on screen (a section in the background): changes apply at once.
    property bool animates: true
    // Current hosts, bottom first, one per page of the stack.
    property var hosts: []
    // Hosts whose pages have left the stack; they go once every transition has ended.
    property var retired: []
    readonly property int depth: hosts.length
    readonly property Item topHost: hosts.length > 0 ? hosts[hosts.length - 1] : null
    // A page is entering or leaving: what lies under the stack shows through.
    property bool moving: false

    property bool _ready: false
    property int _nextZ: 1

    clip: true

    Component {
        id: hostComponent
        PageHost {}
    }

    Connections {
        target: view.stack
        function onPagesChanged() { view.sync() }
    }
    onStackChanged: if (_ready) sync()
    Component.onCompleted: {
        sync()
        _ready = true
    }
    Component.onDestruction: {
        hosts = []
        retired = []
    }

    // Brings the hosts in line with the stack: the pages both share stay; the rest leave or enter.
    function sync() {
        const pages = stack ? stack.pages : []
        const old = hosts
        let common = 0
        while (common < old.length && common < pages.length && old[common].route === pages[common])
            ++common
        const removed = old.slice(common)
        const next = old.slice(0, common)
        const animated = _ready && animates && view.width > 0
        const canSwipeBackFrom = stack && stack.section < 0 ? 0 : 1
        for (let i = common; i < pages.length; ++i) {
            const host = hostComponent.createObject(view, {
                route: pages[i], z: _nextZ++, canSwipeBack: i >= canSwipeBackFrom })
            host.busyChanged.connect(view.settle)
            host.leaveFinished.connect(view.settle)
            next.push(host)
        }
        hosts = next
        retired = retired.concat(removed)

        const outgoing = removed.length > 0 ? removed[removed.length - 1] : null
        if (next.length > common) {
            // A page entered: it comes in over the old top, which stays until it has arrived.
            for (const host of removed)
                host.leaving = true
            topHost.enter(animated && (common > 0 || outgoing !== null))
        } else if (outgoing) {
            // Only removals: the old top leaves and uncovers the new one.
            for (const host of removed)
                host.leave(animated && host === outgoing)
        }
        settle()
    }

    // Hides what is covered and drops what has left, once nothing moves any more.
    function settle() {
        const moving = hosts.some(h => h.busy) || retired.some(h => h.busy)
        view.moving = moving
        if (!moving && retired.length > 0) {
            const gone = retired
            retired = []
            for (const host of gone)
                host.destroy()
        }
        for (let i = 0; i < hosts.length; ++i) {
            const fromTop = hosts.length - 1 - i
            hosts[i].covered = !(fromTop === 0 || hosts[i].busy || (fromTop === 1 && moving))
            hosts[i].focus = fromTop === 0
        }
    }
}
