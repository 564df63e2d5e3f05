#include "video/MpvRenderer.h"

#include "video/MpvLibrary.h"

#include "foundation/Logging.h"
#include "video/MpvCore.h"
#include "video/MpvFrameRelay.h"
#include "video/MpvVideoItem.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtGui/qguiapplication_platform.h>
#include <mpv/render_gl.h>

namespace {
Q_LOGGING_CATEGORY(lcMpvVideoItem, "tavelo.playback.MpvVideoItem")
} // namespace

namespace tavelo {
namespace {

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(QByteArray(name))) : nullptr;
}

} // namespace

MpvRenderer::MpvRenderer(std::shared_ptr<MpvFrameRelay> relay)
    : relay_(std::move(relay)) {}

MpvRenderer::~MpvRenderer() {
    freeContext();
}

void MpvRenderer::synchronize(QQuickFramebufferObject* item) {
    // The GUI thread is blocked here, so the item and its player can be read safely.
    std::shared_ptr<MpvCore> core = static_cast<MpvVideoItem*>(item)->renderCore();
    if (core == core_)
        return;
    freeContext();
    core_ = std::move(core);
    contextFailed_ = false;
}

QOpenGLFramebufferObject* MpvRenderer::createFramebufferObject(const QSize& size) {
    ensureContext();
    return new QOpenGLFramebufferObject(size); // owned by the scene graph node
}

void MpvRenderer::ensureContext() {
    if (context_ || !core_ || contextFailed_)
        return;
    mpv_opengl_init_params glInit{&procAddress, nullptr};
    int advancedControl = 0;
    QList<mpv_render_param> params{
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
    };
#if QT_CONFIG(xcb)
    // Hardware decoders on X11 share frames with OpenGL through the display connection.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        params.append({MPV_RENDER_PARAM_X11_DISPLAY, x11->display()});
#endif
    params.append({MPV_RENDER_PARAM_INVALID, nullptr});
    const int result =
        MpvLibrary::api().renderContextCreate(&context_, core_->handle(), params.data());
    if (result < 0) {
        context_ = nullptr;
        contextFailed_ = true;
        qCWarning(lcMpvVideoItem) << "Could not create the video surface:"
                                  << MpvLibrary::api().errorString(result);
        return;
    }
    MpvLibrary::api().renderContextSetUpdateCallback(context_, &MpvRenderer::onUpdate,
                                                     relay_.get());
    relay_->contextChanged(core_.get(), true);
}

void MpvRenderer::freeContext() {
    if (!context_)
        return;
    // After this returns the callback can no longer run, so the relay may go.
    MpvLibrary::api().renderContextSetUpdateCallback(context_, nullptr, nullptr);
    MpvLibrary::api().renderContextFree(context_);
    context_ = nullptr;
    relay_->contextChanged(core_.get(), false);
}

void MpvRenderer::onUpdate(void* relay) {
    // On a libmpv thread: never call libmpv here, only schedule a render on the GUI thread.
    static_cast<MpvFrameRelay*>(relay)->requestUpdate();
}

void MpvRenderer::render() {
    ensureContext();
    QOpenGLFramebufferObject* fbo = framebufferObject();
    if (!context_) {
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const bool newFrame =
        (MpvLibrary::api().renderContextUpdate(context_) & MPV_RENDER_UPDATE_FRAME) != 0;
    mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
    // Into a texture, not the window: rows in OpenGL's bottom-up order, as the scene graph
    // samples them.
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    MpvLibrary::api().renderContextRender(context_, params);
    if (newFrame)
        relay_->frameRendered();
}

} // namespace tavelo
