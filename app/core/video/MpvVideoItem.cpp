#include "video/MpvVideoItem.h"

#include "video/MpvCore.h"
#include "video/MpvFrameRelay.h"
#include "video/MpvPlayer.h"
#include "video/MpvRenderer.h"

#include <QSGGeometryNode>
#include <QSGMaterial>

namespace tavelo {

MpvVideoItem::MpvVideoItem(QQuickItem* parent)
    : QQuickFramebufferObject(parent)
    , relay_(std::make_shared<MpvFrameRelay>(this)) {}

MpvVideoItem::~MpvVideoItem() {
    relay_->detach();
    detachPlayer();
}

void MpvVideoItem::setPlayer(Player* player) {
    if (player_ == player)
        return;
    detachPlayer();
    player_ = player;
    if (player_)
        connect(player_, &QObject::destroyed, this, [this] {
            setReady(false);
            update(); // the renderer lets go of the core at the next synchronisation
        });
    update();
    Q_EMIT playerChanged();
}

void MpvVideoItem::detachPlayer() {
    if (!player_)
        return;
    disconnect(player_, nullptr, this, nullptr);
    if (auto* mpv = qobject_cast<MpvPlayer*>(player_.data()))
        mpv->setSurfaceReady(false);
    setReady(false);
}

void MpvVideoItem::setReady(bool ready) {
    if (ready_ == ready)
        return;
    ready_ = ready;
    Q_EMIT readyChanged();
}

QQuickFramebufferObject::Renderer* MpvVideoItem::createRenderer() const {
    return new MpvRenderer(relay_); // owned by the scene graph node
}

QSGNode* MpvVideoItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    QSGNode* node = QQuickFramebufferObject::updatePaintNode(old, data);
    // libmpv paints every pixel opaque (black around the picture), but the framebuffer's texture
    // is announced with alpha, which would blend the whole item on every video frame. Drawn at
    // full opacity it is opaque; faded, the blending material still applies.
    if (auto* geometry = dynamic_cast<QSGGeometryNode*>(node))
        if (QSGMaterial* opaque = geometry->opaqueMaterial())
            opaque->setFlag(QSGMaterial::Blending, false);
    return node;
}

std::shared_ptr<MpvCore> MpvVideoItem::renderCore() const {
    if (auto* mpv = qobject_cast<MpvPlayer*>(player_.data()))
        return mpv->core();
    return {};
}

void MpvVideoItem::onContextChanged(const void* core, bool exists) {
    auto* mpv = qobject_cast<MpvPlayer*>(player_.data());
    if (!mpv || mpv->core().get() != core)
        return; // news about the surface of a player this item no longer shows
    mpv->setSurfaceReady(exists);
    setReady(exists);
}

void MpvVideoItem::onFrameRendered() {
    ++renderedFrames_;
    Q_EMIT frameRendered();
}

} // namespace tavelo
