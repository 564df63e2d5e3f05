/*
 * Posts notices to the video item as queued calls while holding the mutex. Since detach() takes
 * the same mutex, nothing more is posted to the item once it returns. Calls already queued are
 * discarded by Qt if the item is destroyed before they run.
 */
#include "video/MpvFrameRelay.h"

#include "video/MpvVideoItem.h"

namespace tavelo {

void MpvFrameRelay::detach() {
    const QMutexLocker lock(&mutex_);
    item_ = nullptr;
}

void MpvFrameRelay::requestUpdate() {
    const QMutexLocker lock(&mutex_);
    if (item_)
        QMetaObject::invokeMethod(item_, &QQuickItem::update, Qt::QueuedConnection);
}

void MpvFrameRelay::frameRendered() {
    const QMutexLocker lock(&mutex_);
    if (item_)
        QMetaObject::invokeMethod(
            item_, [item = item_] { item->onFrameRendered(); }, Qt::QueuedConnection);
}

void MpvFrameRelay::contextChanged(const void* core, bool exists) {
    const QMutexLocker lock(&mutex_);
    if (item_)
        QMetaObject::invokeMethod(
            item_, [item = item_, core, exists] { item->onContextChanged(core, exists); },
            Qt::QueuedConnection);
}

} // namespace tavelo
