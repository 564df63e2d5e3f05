/*
 * Turns the web view's events into page state and scripts. Load events drive the spinner and error
 * text, refused navigations and windows raise counters, and scripts leave through the runScript
 * signal, so the view itself is never called from here. On a television, keys go to
 * VirtualPointer, whose moves come back as mouse scripts. The pointer is placed from start() or
 * setViewSize(), whichever completes the conditions; setTv() does not place it, so the television
 * flag has to be set before the later of those two.
 */
#include "embed_player/presentation/VideoEmbedPlayerController.h"

#include "embed_player/data/EmbedRequestRules.h"
#include "embed_player/presentation/EmbedPageScripts.h"
#include "embed_player/presentation/EmbedRequestInterceptor.h"
#include "foundation/Logging.h"
#include "platform/HapticFeedback.h"
#include "platform/MemoryRelease.h"
#include "video/PlayerWindowMode.h"

#include <QJsonDocument>
#include <QQuickWebEngineProfile>

namespace {
Q_LOGGING_CATEGORY(lcVideoEmbedPlayerScreen, "tavelo.player.VideoEmbedPlayerScreen")

// Chromium's "the load was cancelled" (a refused navigation, or a new load replacing this one).
constexpr int kAborted = -3;

bool isArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool isClickKey(int key) {
    return key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Space;
}
} // namespace

namespace tavelo {

VideoEmbedPlayerController::VideoEmbedPlayerController(QObject* parent)
    : QObject(parent)
    , pointer_(new VirtualPointer(this))
    , interceptor_(std::make_unique<EmbedRequestInterceptor>())
    , windowMode_(std::make_unique<PlayerWindowMode>()) {
    // The view size is read when the move arrives, not when connecting, so a resize between two
    // ticks already scales the next script.
    connect(pointer_, &VirtualPointer::moved, this, [this](QPointF position) {
        Q_EMIT runScript(EmbedPageScripts::mouseMove(position, pointer_->viewSize()), false);
    });
}

VideoEmbedPlayerController::~VideoEmbedPlayerController() {
    pointer_->stop();
    // The profile may outlive this page inside the engine's own teardown: it must not keep a
    // filter that is about to go.
    if (auto* profile = qobject_cast<QQuickWebEngineProfile*>(profile_.data()))
        profile->setUrlRequestInterceptor(nullptr);
    windowMode_->leave();
    // The web engine frees the page's share of the heap after this; hand it back once it has.
    MemoryRelease::afterTeardown();
}

void VideoEmbedPlayerController::setTv(bool tv) {
    if (tv_ == tv)
        return;
    tv_ = tv;
    Q_EMIT isTvChanged();
}

void VideoEmbedPlayerController::setViewSize(QSizeF size) {
    if (pointer_->viewSize() == size)
        return;
    // The size is stored before placement, because place() halves it to find the centre.
    pointer_->setViewSize(size);
    Q_EMIT viewSizeChanged();
    placePointerOnce();
}

void VideoEmbedPlayerController::placePointerOnce() {
    // Once the page is shown and laid out: a view without a size has no centre yet.
    const QSizeF size = pointer_->viewSize();
    // isReady() turns true in the first place() and is not reset, so later resizes leave the
    // pointer where the viewer moved it.
    if (started_ && tv_ && !pointer_->isReady() && size.width() > 0 && size.height() > 0)
        pointer_->place();
}

QStringList VideoEmbedPlayerController::documentScripts() const {
    return {EmbedPageScripts::serviceWorkerBlock(), EmbedPageScripts::earlyAdBlocker(),
            EmbedPageScripts::adSlotHidingStyle()};
}

int VideoEmbedPlayerController::blockedRequests() const {
    return interceptor_->blockedCount();
}

void VideoEmbedPlayerController::start() {
    // exchange() sets the flag and returns its old value, so a second call leaves before entering
    // the window mode again.
    if (std::exchange(started_, true))
        return;
    windowMode_->enter(tv_);
    placePointerOnce();
}

void VideoEmbedPlayerController::attachProfile(QObject* profile) {
    auto* webProfile = qobject_cast<QQuickWebEngineProfile*>(profile);
    // The cast gives null for a null argument as well as for another type; the page then goes on
    // without a request filter.
    if (!webProfile) {
        qCWarning(lcVideoEmbedPlayerScreen) << "No web profile to filter requests of";
        return;
    }
    // Held through a QPointer, which becomes null if the profile dies first; the destructor then
    // skips detaching. The interceptor stays owned by this controller.
    profile_ = webProfile;
    webProfile->setUrlRequestInterceptor(interceptor_.get());
}

void VideoEmbedPlayerController::loadStarted() {
    setLoading(true);
    setErrorText(QString());
}

void VideoEmbedPlayerController::loadProgress(int percent) {
    // Only 100 percent ends the spinner here. The success and failure handlers end it too, and
    // setLoading() ignores the repeats.
    if (percent > 99)
        setLoading(false);
}

void VideoEmbedPlayerController::loadSucceeded() {
    Q_EMIT runScript(EmbedPageScripts::lateAdBlocker(), false);
    // The only script here whose result is asked for; it comes back through logDiagnostics().
    Q_EMIT runScript(EmbedPageScripts::diagnostics(), true);
    Q_EMIT runScript(EmbedPageScripts::downloadHidingStyle(), false);
    Q_EMIT runScript(EmbedPageScripts::downloadHiding(), false);
    setLoading(false);
    // The interceptor counts without signalling, so bindings on blockedRequests stay at their old
    // value until a signal such as this one makes them read it again.
    Q_EMIT blockedChanged();
}

void VideoEmbedPlayerController::loadFailed(const QString& description, int code) {
    // Done before the abort check, so a cancelled load stops the spinner too, yet leaves the error
    // text as it was.
    setLoading(false);
    if (code == kAborted)
        return;
    qCWarning(lcVideoEmbedPlayerScreen).noquote() << "Main frame failed to load:" << description;
    // hasError() is derived from the text, so an empty description needs a substitute or the
    // failure would not show.
    setErrorText(description.isEmpty() ? QStringLiteral("Unknown error") : description);
}

void VideoEmbedPlayerController::retry() {
    setErrorText(QString());
    setLoading(true);
    Q_EMIT reloadRequested();
}

bool VideoEmbedPlayerController::refuseNavigation(const QUrl& url) {
    // An empty address is refused without being counted or logged; only suspicious ones raise the
    // counter.
    if (url.isEmpty())
        return true;
    if (!EmbedRequestRules::isSuspiciousNavigation(url))
        return false;
    ++blockedNavigations_;
    Q_EMIT blockedChanged();
    qCInfo(lcVideoEmbedPlayerScreen).noquote()
        << "🚫 Blocked suspicious navigation: " + url.toString();
    return true;
}

void VideoEmbedPlayerController::refuseWindow(const QUrl& url) {
    ++blockedWindows_;
    Q_EMIT blockedChanged();
    qCInfo(lcVideoEmbedPlayerScreen).noquote() << "🚫 Blocked popup: " + url.toString();
}

void VideoEmbedPlayerController::logDiagnostics(const QVariant& result) {
    // A string is logged as it is, since QJsonDocument::fromVariant() takes maps and lists and
    // would turn a plain string into an empty document.
    const QString text =
        result.typeId() == QMetaType::QString
            ? result.toString()
            : QString::fromUtf8(QJsonDocument::fromVariant(result).toJson(QJsonDocument::Compact));
    qCInfo(lcVideoEmbedPlayerScreen).noquote() << "WebView diagnostics: " + text;
    Q_EMIT blockedChanged();
}

void VideoEmbedPlayerController::setPageFullScreen(bool on) {
    // The window mode is switched by a toggle, so the states are compared first; a repeated
    // request for the same state would otherwise flip it back.
    if (windowMode_->isFullScreen() != on)
        windowMode_->toggleFullScreen();
}

bool VideoEmbedPlayerController::keyPressed(int key) {
    if (!tv_)
        return false;
    // Any key is recorded and wakes the pointer, but tick() moves only for arrows. Other keys,
    // click keys aside, return false and still reach the page.
    pointer_->hold(key);
    pointer_->show();
    if (isClickKey(key)) {
        click();
        return true;
    }
    return isArrow(key);
}

bool VideoEmbedPlayerController::keyReleased(int key) {
    if (!tv_)
        return false;
    pointer_->release(key);
    // Claims the same keys as keyPressed(), so the page does not get a release whose press it
    // never saw.
    return isArrow(key) || isClickKey(key);
}

void VideoEmbedPlayerController::click() {
    pointer_->show();
    HapticFeedback::lightImpact();
    // Only the pressed look; the click itself is the script below, sent at the pointer's current
    // position.
    pointer_->press();
    Q_EMIT runScript(EmbedPageScripts::click(pointer_->position(), pointer_->viewSize()), false);
}

void VideoEmbedPlayerController::setLoading(bool loading) {
    // Loading starts out true, so the first loadStarted() emits no change.
    if (loading_ == loading)
        return;
    loading_ = loading;
    Q_EMIT isLoadingChanged();
}

void VideoEmbedPlayerController::setErrorText(const QString& text) {
    if (errorText_ == text)
        return;
    errorText_ = text;
    Q_EMIT errorTextChanged();
}

} // namespace tavelo
