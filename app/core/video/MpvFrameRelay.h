#pragma once

#include <QMutex>

namespace tavelo {

class MpvVideoItem;

// Carries notices from libmpv's threads and the scene graph's render thread to the video item
// on the GUI thread, as queued calls. The renderer outlives its item for a while (it is freed
// with the scene graph node), so the item detaches itself here when it is destroyed and late
// notices are dropped.
class MpvFrameRelay {
public:
    explicit MpvFrameRelay(MpvVideoItem* item)
        : item_(item) {}

    void detach();
    // libmpv has a new frame: schedule a render.
    void requestUpdate();
    // A video frame was drawn into the item's framebuffer.
    void frameRendered();
    // The render context on `core` (compared, never dereferenced) now exists, or is gone.
    void contextChanged(const void* core, bool exists);

private:
    QMutex mutex_;
    MpvVideoItem* item_;
};

} // namespace tavelo
