#pragma once

#include "focus/RemoteKeys.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRectF>

namespace tavelo {

// Spatial remote-control navigation over the item tree. An item can take the focus when it is
// visible, enabled, not empty and marked `activeFocusOnTab` (every Qt Quick Controls control is).
// Focus regions (FocusRegion.qml) use these searches inside their own subtree.
class DpadNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DpadNavigator* instance();
    static DpadNavigator* create(QQmlEngine*, QJSEngine*);

    static bool isFocusable(const QQuickItem* item);
    // Whether `src` → `candidate` beats `src` → `best` when moving in `direction` (scene
    // rectangles; a beam-overlapping candidate wins, then the nearer by a weighted distance that
    // favours the direction's own axis).
    static bool isBetterCandidate(RemoteKeys::Action direction, const QRectF& src,
                                  const QRectF& candidate, const QRectF& best);
    static bool isCandidate(RemoteKeys::Action direction, const QRectF& src, const QRectF& dest);

    // The focusable item inside `scope` nearest to `from` in `direction`, or null.
    Q_INVOKABLE QQuickItem* findNext(QQuickItem* from, int direction, QQuickItem* scope) const;
    // The first focusable item of `scope` in reading order (top row first, then leftmost).
    Q_INVOKABLE QQuickItem* firstFocusable(QQuickItem* scope) const;
    // Whether `item` is `ancestor` or lies inside it.
    Q_INVOKABLE bool contains(QQuickItem* ancestor, QQuickItem* item) const;
    Q_INVOKABLE bool focusable(QQuickItem* item) const { return isFocusable(item); }
    // The item that had the focus last inside the focus scope `scope`: Qt keeps each scope's focus
    // child while the focus is elsewhere; this follows that chain through nested scopes.
    Q_INVOKABLE QQuickItem* rememberedItem(QQuickItem* scope) const;
    // Scrolls every Flickable around `item` just enough to show it with `margin` around it.
    Q_INVOKABLE void ensureVisible(QQuickItem* item, qreal margin = 0) const;
    // Runs `action` (activate, back or context menu) on the nearest handler from `from` up to
    // `root`: a Dpad attached handler, or for activate a button, which is clicked. Returns whether
    // something took it.
    Q_INVOKABLE bool runCommand(QQuickItem* from, int action, QQuickItem* root) const;

private:
    explicit DpadNavigator(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
