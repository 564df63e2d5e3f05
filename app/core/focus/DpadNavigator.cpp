/*
 * Chooses the next item to focus in a direction, scrolls items into view and runs the other remote
 * actions. findNext() walks the focusable items under a scope and keeps a running best, judged by
 * isBetterCandidate(): first the direction test, then the beam (the strip `src` sweeps along the
 * direction), then a weighted distance. These rectangles are in scene coordinates, so items under
 * different parents can be compared. runCommand() climbs the parents instead, looking for
 * something that takes the action.
 */
#include "focus/DpadNavigator.h"

#include "focus/Dpad.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <functional>

namespace tavelo {
namespace {
using A = RemoteKeys::Action;

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool horizontal(A d) {
    return d == A::Left || d == A::Right;
}

// Whether the two rectangles overlap across the direction of travel.
bool beamsOverlap(A d, const QRectF& a, const QRectF& b) {
    // Strict comparisons: rows at 0 to 10 and 10 to 20 only touch and do not overlap.
    if (horizontal(d))
        return b.bottom() > a.top() && b.top() < a.bottom();
    return b.right() > a.left() && b.left() < a.right();
}

// Whether `dest` lies wholly past `src` in the direction.
bool whollyBeyond(A d, const QRectF& src, const QRectF& dest) {
    switch (d) {
    case A::Left:
        return src.left() >= dest.right();
    case A::Right:
        return src.right() <= dest.left();
    case A::Up:
        return src.top() >= dest.bottom();
    default:
        return src.bottom() <= dest.top();
    }
}

double majorDistance(A d, const QRectF& src, const QRectF& dest) {
    double v = 0;
    switch (d) {
    case A::Left:
        v = src.left() - dest.right();
        break;
    case A::Right:
        v = dest.left() - src.right();
        break;
    case A::Up:
        v = src.top() - dest.bottom();
        break;
    default:
        v = dest.top() - src.bottom();
        break;
    }
    // Overlapping rectangles would give a negative gap, which the square in weightedDistance()
    // would turn into a penalty.
    return std::max(0.0, v);
}

double majorDistanceToFarEdge(A d, const QRectF& src, const QRectF& dest) {
    double v = 0;
    switch (d) {
    case A::Left:
        v = src.left() - dest.left();
        break;
    case A::Right:
        v = dest.right() - src.right();
        break;
    case A::Up:
        v = src.top() - dest.top();
        break;
    default:
        v = dest.bottom() - src.bottom();
        break;
    }
    // At least 1, so a rectangle touching `src`, at distance 0, still counts as nearer in
    // beamBeats().
    return std::max(1.0, v);
}

double minorDistance(A d, const QRectF& src, const QRectF& dest) {
    if (horizontal(d))
        return std::abs(src.center().y() - dest.center().y());
    return std::abs(src.center().x() - dest.center().x());
}

double weightedDistance(A d, const QRectF& src, const QRectF& dest) {
    const double major = majorDistance(d, src, dest);
    const double minor = minorDistance(d, src, dest);
    // Distance along the direction weighs more than sideways offset: 10 ahead and 30 aside gives
    // 1300 + 900 = 2200, less than the 5200 for 20 ahead and 0 aside.
    return 13 * major * major + minor * minor;
}

// `a` beats `b` when only `a` is in the beam, unless `b` is much closer along the direction.
bool beamBeats(A d, const QRectF& src, const QRectF& a, const QRectF& b) {
    const bool aInBeam = beamsOverlap(d, src, a);
    const bool bInBeam = beamsOverlap(d, src, b);
    if (bInBeam || !aInBeam)
        return false;
    if (!whollyBeyond(d, src, b) || horizontal(d))
        return true;
    // Vertically the beam can lose. Going down from a bottom edge at 100, `a` with its top at 300
    // is 200 away and `b` with its bottom at 180 ends 80 away, so the beam does not decide and
    // weightedDistance() does.
    return majorDistance(d, src, a) < majorDistanceToFarEdge(d, src, b);
}

void forEachFocusable(QQuickItem* scope, const std::function<void(QQuickItem*)>& visit) {
    const auto children = scope->childItems();
    for (QQuickItem* child : children) {
        // A hidden child hides its whole subtree, while a visible one that cannot take focus is
        // still searched for children that can.
        if (!child->isVisible())
            continue;
        if (DpadNavigator::isFocusable(child))
            visit(child);
        forEachFocusable(child, visit);
    }
}

bool isAncestorOf(const QQuickItem* ancestor, const QQuickItem* item) {
    for (const QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (p == ancestor)
            return true;
    }
    return false;
}
} // namespace

DpadNavigator* DpadNavigator::instance() {
    static DpadNavigator* single = new DpadNavigator(); // lives for the process
    return single;
}

DpadNavigator* DpadNavigator::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool DpadNavigator::isFocusable(const QQuickItem* item) {
    return item && item->activeFocusOnTab() && item->isVisible() && item->isEnabled() &&
           item->width() > 0 && item->height() > 0;
}

bool DpadNavigator::isCandidate(RemoteKeys::Action d, const QRectF& src, const QRectF& dest) {
    // Looks at the travel axis only, so diagonal targets pass. Going right from 0..100, a
    // rectangle at 50..150 counts although it overlaps; one at 0..150 does not, because it neither
    // starts further right nor begins past 100.
    switch (d) {
    case A::Left:
        return (src.right() > dest.right() || src.left() >= dest.right()) &&
               src.left() > dest.left();
    case A::Right:
        return (src.left() < dest.left() || src.right() <= dest.left()) &&
               src.right() < dest.right();
    case A::Up:
        return (src.bottom() > dest.bottom() || src.top() >= dest.bottom()) &&
               src.top() > dest.top();
    case A::Down:
        return (src.top() < dest.top() || src.bottom() <= dest.top()) &&
               src.bottom() < dest.bottom();
    default:
        return false;
    }
}

bool DpadNavigator::isBetterCandidate(RemoteKeys::Action d, const QRectF& src,
                                      const QRectF& candidate, const QRectF& best) {
    if (!isCandidate(d, src, candidate))
        return false;
    if (!isCandidate(d, src, best))
        return true;
    if (beamBeats(d, src, candidate, best))
        return true;
    if (beamBeats(d, src, best, candidate))
        return false;
    // A tie keeps `best`, which in findNext() is the item visited earlier.
    return weightedDistance(d, src, candidate) < weightedDistance(d, src, best);
}

QQuickItem* DpadNavigator::findNext(QQuickItem* from, int direction, QQuickItem* scope) const {
    const auto d = static_cast<A>(direction);
    if (!scope || !from || !RemoteKeys::isDirection(d))
        return nullptr;
    const QRectF src = sceneRect(from);
    QQuickItem* best = nullptr;
    QRectF bestRect;
    forEachFocusable(scope, [&](QQuickItem* item) {
        // Focus does not jump to a container around the focused item, even where the item sticks
        // out of it.
        if (item == from || isAncestorOf(item, from))
            return;
        const QRectF rect = sceneRect(item);
        if (!best ? isCandidate(d, src, rect) : isBetterCandidate(d, src, rect, bestRect)) {
            best = item;
            bestRect = rect;
        }
    });
    return best;
}

QQuickItem* DpadNavigator::firstFocusable(QQuickItem* scope) const {
    if (!scope)
        return nullptr;
    QQuickItem* first = nullptr;
    QPointF firstPos;
    // Position decides, not tree order: after one at (200, 100), an item at (20, 100.3) wins, as
    // 0.3 counts as the same row and 20 is further left.
    forEachFocusable(scope, [&](QQuickItem* item) {
        const QPointF pos = sceneRect(item).topLeft();
        // Items within half a pixel of each other count as one row.
        const bool better = !first || pos.y() < firstPos.y() - 0.5 ||
                            (std::abs(pos.y() - firstPos.y()) <= 0.5 && pos.x() < firstPos.x());
        if (better) {
            first = item;
            firstPos = pos;
        }
    });
    return first;
}

bool DpadNavigator::contains(QQuickItem* ancestor, QQuickItem* item) const {
    return ancestor && item && (ancestor == item || isAncestorOf(ancestor, item));
}

QQuickItem* DpadNavigator::rememberedItem(QQuickItem* scope) const {
    QQuickItem* item = scope && scope->isFocusScope() ? scope->scopedFocusItem() : nullptr;
    // Nested scopes each remember their own item, so this follows them inwards and stops at the
    // innermost, or at a scope that remembers none.
    while (item && item->isFocusScope() && item->scopedFocusItem())
        item = item->scopedFocusItem();
    return item;
}

// The focused item can be the web engine's own, from a library built without type information,
// which the undefined-behaviour sanitizer's type check cannot follow.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("vptr")))
#endif
void DpadNavigator::ensureVisible(QQuickItem* item, qreal margin) const {
    if (!item)
        return;
    // Goes through every enclosing flickable, since a tile in a sideways row on a scrolling page
    // may need both moved.
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        // A flickable's margins belong to its scroll range: a row's side margin stays in front
        // of its first tile.
        auto scrollAxis = [&](const char* posName, const char* originName, const char* extentName,
                              const char* startMarginName, const char* endMarginName,
                              qreal viewSize, qreal lo, qreal hi) {
            const qreal pos = p->property(posName).toReal();
            const qreal first =
                p->property(originName).toReal() - p->property(startMarginName).toReal();
            // With origin 0, extent 1000, both margins 20 and a view of 400, positions run from
            // -20 to 620.
            const qreal last = p->property(originName).toReal() + p->property(extentName).toReal() +
                               p->property(endMarginName).toReal() - viewSize;
            qreal next = pos;
            // An item too big for the view is aligned at its start. Otherwise the view moves as
            // little as needed: at position 0 in a view of 400, an item at 350..450 with margin 20
            // gives 450 + 20 - 400 = 70.
            if (hi - lo + 2 * margin > viewSize || lo - margin < pos)
                next = lo - margin;
            else if (hi + margin > pos + viewSize)
                next = hi + margin - viewSize;
            // Content shorter than the view can make `last` smaller than `first`, and std::clamp
            // requires ordered bounds.
            next = std::clamp(next, first, std::max(first, last));
            // qFuzzyCompare is unreliable when a value is 0, hence the 1 added to both.
            if (!qFuzzyCompare(next + 1, pos + 1))
                p->setProperty(posName, next);
        };
        scrollAxis("contentX", "originX", "contentWidth", "leftMargin", "rightMargin", p->width(),
                   r.left(), r.right());
        scrollAxis("contentY", "originY", "contentHeight", "topMargin", "bottomMargin", p->height(),
                   r.top(), r.bottom());
    }
}

bool DpadNavigator::runCommand(QQuickItem* from, int action, QQuickItem* root) const {
    const auto a = static_cast<A>(action);
    // Nearest first, and the first taker ends the search. `root` is itself tried before the loop
    // stops; a null `from` gives false.
    for (QQuickItem* p = from; p; p = p->parentItem()) {
        // A handler declared on a button is tried before the click below, so it replaces the
        // click.
        if (Dpad* handlers = Dpad::existing(p); handlers && handlers->handles(a)) {
            handlers->trigger(a);
            return true;
        }
        if (a == A::Activate && p->inherits("QQuickAbstractButton") && p->isEnabled()) {
            // A button clicks on space; giving it one keeps its pressed look and toggling.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QCoreApplication::sendEvent(p, &press);
            QCoreApplication::sendEvent(p, &release);
            return true;
        }
        if (p == root)
            break;
    }
    return false;
}

} // namespace tavelo
