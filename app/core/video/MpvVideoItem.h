#pragma once

#include "video/Player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <memory>

namespace tavelo {

class MpvCore;
class MpvFrameRelay;

// Shows the video of an MpvPlayer, fitted inside the item on black:
//
//     MpvVideoItem { anchors.fill: parent; player: somePlayer }
//
// Any Player may be set (screens under test use a FakePlayer); only an MpvPlayer draws video,
// anything else leaves the item black. One item per player: libmpv renders a core into one
// surface at a time. The player's media starts once this item has made its render context,
// which needs the item shown in a window with a non-empty size.
class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::Player* player READ player WRITE setPlayer NOTIFY playerChanged)
    // The render context on the player's core exists.
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    // Video frames drawn so far (for diagnostics and benchmarks).
    Q_PROPERTY(int renderedFrames READ renderedFrames NOTIFY frameRendered)

public:
    explicit MpvVideoItem(QQuickItem* parent = nullptr);
    ~MpvVideoItem() override;

    Player* player() const { return player_; }
    void setPlayer(Player* player);
    bool isReady() const { return ready_; }
    int renderedFrames() const { return renderedFrames_; }

    Renderer* createRenderer() const override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

    // For the renderer, while the GUI thread waits in the scene graph's synchronisation.
    std::shared_ptr<MpvCore> renderCore() const;

Q_SIGNALS:
    void playerChanged();
    void readyChanged();
    void frameRendered();

private:
    friend class MpvFrameRelay;
    void onContextChanged(const void* core, bool exists);
    void onFrameRendered();
    void detachPlayer();
    void setReady(bool ready);

    QPointer<Player> player_;
    std::shared_ptr<MpvFrameRelay> relay_;
    bool ready_ = false;
    int renderedFrames_ = 0;
};

} // namespace tavelo
