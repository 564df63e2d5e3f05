#pragma once

#include <QQuickFramebufferObject>
#include <memory>

struct mpv_render_context;

namespace tavelo {

class MpvCore;
class MpvFrameRelay;

// Draws the player's video into the item's framebuffer on the scene graph's render thread.
// The render context is made lazily, with the OpenGL context current, and freed in the
// destructor (or when the item's player changes) after its update callback is cleared. The
// renderer holds the core, so the core is destroyed only after the render context.
class MpvRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvRenderer(std::shared_ptr<MpvFrameRelay> relay);
    ~MpvRenderer() override;

protected:
    void synchronize(QQuickFramebufferObject* item) override;
    QOpenGLFramebufferObject* createFramebufferObject(const QSize& size) override;
    void render() override;

private:
    void ensureContext();
    void freeContext();
    static void onUpdate(void* relay);

    std::shared_ptr<MpvFrameRelay> relay_;
    std::shared_ptr<MpvCore> core_;
    mpv_render_context* context_ = nullptr;
    bool contextFailed_ = false; // for this core: do not retry on every frame
};

} // namespace tavelo
