/*
 * Loads the video library on a worker thread, then compiles the player pages and announces the
 * outcome by signal. start() launches the worker, whose finished signal brings onLibraryLoaded()
 * back to this object's thread to initialise the back-end and create the page components. Those
 * still loading are counted in pending_, and onPageSettled() counts them down until readied() is
 * emitted.
 */
#include "startup/PlaybackPreparation.h"

#include "routes/AppRoutes.h"
#include "video/MpvBackend.h"
#include "video/MpvLibrary.h"

#include "foundation/Logging.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>

namespace {
Q_LOGGING_CATEGORY(lcPlaybackPreparation, "tavelo.startup.PlaybackPreparation")
} // namespace

namespace tavelo {

PlaybackPreparation::PlaybackPreparation(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , engine_(engine) {}

PlaybackPreparation::~PlaybackPreparation() {
    // A thread cannot be abandoned in the middle of loading a library.
    if (loader_)
        loader_->wait();
}

void PlaybackPreparation::start() {
    // loader_ stays set after the thread ends, so a second start() does nothing, even after a
    // failure.
    if (loader_)
        return;
    clock_.start();
    loader_.reset(QThread::create([] { MpvLibrary::load(); }));
    connect(loader_.get(), &QThread::finished, this, &PlaybackPreparation::onLibraryLoaded);
    loader_->start();
}

void PlaybackPreparation::onLibraryLoaded() {
    try {
        MpvBackend::ensureInitialized(); // on this thread: it sets the process's numeric locale
    } catch (const VideoBackendError& error) {
        Q_EMIT failed(QString::fromUtf8(error.what()));
        return;
    }
    qCDebug(lcPlaybackPreparation) << "libmpv loaded after" << clock_.elapsed() << "ms";
    for (const char* id : {"player", "moviebox_player", "embed_player"}) {
        const RouteDefinition* route = appRoutes().byId(QLatin1String(id));
        if (!route || route->page.isEmpty())
            continue;
        auto page = std::make_unique<QQmlComponent>(
            engine_, QUrl(QStringLiteral("qrc:/") + route->page), QQmlComponent::Asynchronous);
        // A component that has already settled will not report a change again, so counting it
        // would keep pending_ above 0 for good.
        if (page->isLoading()) {
            ++pending_;
            connect(page.get(), &QQmlComponent::statusChanged, this,
                    &PlaybackPreparation::onPageSettled, Qt::SingleShotConnection);
        }
        pages_.push_back(std::move(page));
    }
    if (pending_ == 0)
        onPageSettled();
}

void PlaybackPreparation::onPageSettled() {
    // The direct call from onLibraryLoaded() arrives with pending_ at 0, which must not go
    // negative.
    if (pending_ > 0)
        --pending_;
    if (pending_ > 0 || ready_)
        return;
    ready_ = true;
    qCDebug(lcPlaybackPreparation) << "Player pages compiled after" << clock_.elapsed() << "ms";
    Q_EMIT readied();
}

} // namespace tavelo
