/*
 * Holds the state of the downloads screen: finished items, running downloads by key, and the
 * storage used. Signals of the downloader are turned into events and queued, and handle() passes
 * each event to its handler, which copies the current state, changes the copy and emits it. A
 * task's group is the download key, and that is how a report finds its entry. Pointers into the
 * state are not to be used after an emit or a co_await; handlers read the state again.
 */
#include "downloads/presentation/DownloadsBloc.h"

#include "downloads/data/DownloadKey.h"
#include "foundation/Logging.h"

#include <QJsonDocument>
#include <QPointer>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcDownloadsBloc, "tavelo.downloads.DownloadsBloc")
} // namespace

namespace tavelo {

namespace {
// items() and activeDownloads() return references, so they need lasting empty objects to refer to
// while nothing is loaded.
const QList<DownloadModel> kNoItems;
const ActiveDownloadMap kNoActive;

// Looks in the whole URL, so a query after the name does no harm: "a.mkv?x=1" gives mkv. Anything
// unrecognised is taken as mp4.
QString extensionOf(const QString& url) {
    // Case-sensitive on purpose: the manager's naming matches what the backend links to.
    if (url.contains(QLatin1String(".mkv")))
        return QStringLiteral("mkv");
    if (url.contains(QLatin1String(".mov")))
        return QStringLiteral("mov");
    return QStringLiteral("mp4");
}
} // namespace

// `repository` and `downloader` are kept as references and must outlive the bloc. `notifications`
// may be null and is tested before each use.
DownloadsBloc::DownloadsBloc(DownloadsRepository& repository,
                             DirectFileDownloaderService& downloader, SourceFetcher fetchSources,
                             DownloadNotificationService* notifications, QObject* parent)
    : Bloc(DownloadsInitial{}, parent)
    , repository_(repository)
    , downloader_(downloader)
    , fetchSources_(std::move(fetchSources))
    , notifications_(notifications) {
    statusConnection_ = connect(&downloader_, &DirectFileDownloaderService::taskStatusChanged, this,
                                &DownloadsBloc::onTaskStatus);
    progressConnection_ = connect(&downloader_, &DirectFileDownloaderService::taskProgressChanged,
                                  this, &DownloadsBloc::onTaskProgress);
}

// Cuts the link to the downloader, so its later reports no longer post events here.
void DownloadsBloc::onClose() {
    disconnect(statusConnection_);
    disconnect(progressConnection_);
}

LoadStatus DownloadsBloc::status() const {
    if (std::holds_alternative<DownloadsInitial>(state()))
        return LoadStatus::initial();
    if (const auto* error = std::get_if<DownloadsError>(&state()))
        return LoadStatus::error(error->message);
    return LoadStatus::loaded();
}

// The reference leads into the current state; copy the list if it has to survive a state change.
const QList<DownloadModel>& DownloadsBloc::items() const {
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    return loaded ? loaded->items : kNoItems;
}

const ActiveDownloadMap& DownloadsBloc::activeDownloads() const {
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    return loaded ? loaded->activeDownloads : kNoActive;
}

QString DownloadsBloc::storageUsed() const {
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    return loaded ? loaded->storageUsed : QString();
}

QVariantList DownloadsBloc::itemList() const {
    QVariantList out;
    for (const DownloadModel& item : items())
        out.append(QVariant::fromValue(item));
    return out;
}

QVariantList DownloadsBloc::activeList() const {
    QVariantList out;
    for (const auto& [key, active] : activeDownloads().entries())
        out.append(active.toVariantMap(key));
    return out;
}

QVariantList DownloadsBloc::activeDownloadsOf(int id) const {
    QVariantList out;
    // The filtered map needs a name: entries() returns a reference into it, and a temporary could
    // be gone before the loop starts. Title 12 matches "12_" but not "123_".
    const ActiveDownloadMap mine = activeDownloads().ofTitle(id);
    for (const auto& [key, active] : mine.entries())
        out.append(active.toVariantMap(key));
    return out;
}

bool DownloadsBloc::isTitleDownloading(int id) const {
    return !activeDownloads().ofTitle(id).isEmpty();
}

// Two downloads at 0.2 and 0.6 give 0.4; a title with none gives 0, so isTitleDownloading() is
// what tells "none" from "just started".
double DownloadsBloc::titleProgress(int id) const {
    return activeDownloads().ofTitle(id).meanProgress();
}

// Queued so that an event is handled after the downloader's signal has returned, not in the middle
// of its work or of a handler that called it. With `this` as context, a call still waiting is
// dropped when the bloc is destroyed.
void DownloadsBloc::post(DownloadsEvent event) {
    QMetaObject::invokeMethod(
        this, [this, event = std::move(event)]() mutable { add(std::move(event)); },
        Qt::QueuedConnection);
}

// A task without a group belongs to no entry here. Failure, a missing file and cancellation share
// one event, since each of them takes the entry away.
void DownloadsBloc::onTaskStatus(const DownloadTask& task, DownloadTaskStatus status) {
    if (task.group.isEmpty())
        return;
    switch (status) {
    case DownloadTaskStatus::Complete:
        post(DownloadCompleted{task.group, downloader_.filePath(task)});
        break;
    case DownloadTaskStatus::Failed:
    case DownloadTaskStatus::NotFound:
    case DownloadTaskStatus::Canceled:
        post(DownloadCancelled{task.group});
        break;
    default:
        break;
    }
}

void DownloadsBloc::onTaskProgress(const DownloadTask& task, double progress) {
    // Negative values are the manager's codes for special states.
    if (task.group.isEmpty() || progress < 0)
        return;
    post(DownloadProgressUpdated{task.group, progress});
}

// Reads back the metadata that onDownloadMovieRequested() attached to the task. Metadata that does
// not parse becomes an empty object, which fromJson() turns down, so that task gets no entry. The
// entries wait in `restored_` and become visible with the next load.
void DownloadsBloc::restoreUnfinished() {
    for (const DownloadTask& task : downloader_.restoreUnfinished()) {
        const auto active =
            ActiveDownload::fromJson(QJsonDocument::fromJson(task.metaData.toUtf8()).object());
        if (active && !task.group.isEmpty())
            restored_.put(task.group, *active);
    }
}

// A failure is logged and answered with an empty list, so the caller cannot tell it from a title
// without sources. Without a fetcher the list is empty as well.
QCoro::Task<QList<DownloadSource>>
DownloadsBloc::fetchAvailableSources(int id, QString mediaType, std::optional<int> seasonNumber,
                                     std::optional<int> episodeNumber) {
    qCInfo(lcDownloadsBloc).noquote() << "🔍 Fetching MovieBox streams for ID:" << id;
    QList<DownloadSource> kept;
    try {
        if (fetchSources_) {
            const QList<DownloadSource> sources =
                co_await fetchSources_(id, mediaType, seasonNumber, episodeNumber);
            for (const DownloadSource& source : sources) {
                if (source.isWholeFile())
                    kept.append(source);
            }
        }
    } catch (const std::exception& e) {
        qCWarning(lcDownloadsBloc).noquote() << "Fetching download sources failed:" << e.what();
        co_return QList<DownloadSource>{};
    }
    qCInfo(lcDownloadsBloc).noquote() << "✅ Resolved" << kept.size() << "valid download streams.";
    co_return kept;
}

// `event` is a value in this coroutine's frame, so the pointers taken from it stay valid while a
// handler is awaited. Handlers that may suspend receive their event by value.
QCoro::Task<> DownloadsBloc::handle(DownloadsEvent event) {
    if (std::holds_alternative<DownloadsLoadRequested>(event))
        co_await onLoadRequested();
    else if (const auto* request = std::get_if<DownloadMovieRequested>(&event))
        onDownloadMovieRequested(*request);
    else if (const auto* progress = std::get_if<DownloadProgressUpdated>(&event))
        onProgressUpdated(*progress);
    else if (auto* completed = std::get_if<DownloadCompleted>(&event))
        co_await onDownloadCompleted(std::move(*completed));
    else if (const auto* cancelled = std::get_if<DownloadCancelled>(&event))
        onDownloadCancelled(*cancelled);
    else if (auto* deleted = std::get_if<DownloadItemDeleted>(&event))
        co_await onItemDeleted(std::move(*deleted));
}

QCoro::Task<> DownloadsBloc::onLoadRequested() {
    try {
        // Both repository reads come before `restored_` is touched, so when one throws, the
        // restored entries are still there for the next load.
        QList<DownloadModel> items = repository_.fetchDownloads();
        QString storage = repository_.getStorageUsage();
        const auto* loaded = std::get_if<DownloadsLoaded>(&state());
        ActiveDownloadMap active = loaded ? loaded->activeDownloads : ActiveDownloadMap{};
        // An entry already in the state wins over the restored one, because it may carry newer
        // progress.
        for (const auto& [key, download] : restored_.entries()) {
            if (!active.contains(key))
                active.put(key, download);
        }
        restored_ = {};
        emitState(DownloadsLoaded{std::move(items), std::move(storage), std::move(active)});
    } catch (const std::exception& e) {
        qCWarning(lcDownloadsBloc).noquote() << "Load failed:" << e.what();
        emitState(DownloadsError{QStringLiteral("Failed to load downloads")});
    }
    co_return;
}

// The entry is shown before the downloader is asked, so the screen responds at once; it is taken
// back if the downloader returns no task.
void DownloadsBloc::onDownloadMovieRequested(const DownloadMovieRequested& event) {
    const QString key =
        DownloadKey::of(event.id, event.quality, event.seasonNumber, event.episodeNumber);
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    // A request may come before the first load or after a failed one; it then starts from an empty
    // loaded state.
    DownloadsLoaded next = loaded ? *loaded : DownloadsLoaded{{}, QStringLiteral("0 MB"), {}};
    const ActiveDownload active{event.id,           event.title,        event.posterUrl,
                                event.mediaType,    event.quality,      0.0,
                                event.seasonNumber, event.episodeNumber};
    next.activeDownloads.put(key, active);
    emitState(next);

    // Stored with the task so that restoreUnfinished() can rebuild the entry after a restart.
    const QString metaData =
        QString::fromUtf8(QJsonDocument(active.toJson()).toJson(QJsonDocument::Compact));
    const std::optional<DownloadTask> task = downloader_.enqueueDirectDownload(
        event.url, event.title, event.quality, extensionOf(event.url), key, event.seasonNumber,
        event.episodeNumber, metaData);
    if (!task) {
        // Works from the state as it is now rather than from `next`, so other changes made since
        // the emit are kept.
        if (const auto* now = std::get_if<DownloadsLoaded>(&state())) {
            ActiveDownloadMap remaining = now->activeDownloads;
            remaining.remove(key);
            emitState(now->copyWith(std::move(remaining)));
        }
        return;
    }
    if (notifications_)
        notifications_->showProgress(key, 0, active.notificationText());
}

// Progress only moves forward: at 0.42 a report of 0.10, as from a transfer that began again, is
// ignored until the reports pass 0.42. Writing the test as "not greater" also drops NaN.
void DownloadsBloc::onProgressUpdated(const DownloadProgressUpdated& event) {
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    if (!loaded)
        return;
    const ActiveDownload* current = loaded->activeDownloads.find(event.downloadKey);
    if (!current || !(event.progress > current->progress))
        return;
    // Taken before the emit, because `current` points into the state being replaced. From 0.421 to
    // 0.428 both percentages are 42, so the state changes but the notification does not.
    const int oldPercent = int(current->progress * 100);
    const ActiveDownload updated = current->copyWith(std::clamp(event.progress, 0.0, 1.0));
    ActiveDownloadMap active = loaded->activeDownloads;
    active.put(event.downloadKey, updated);
    emitState(loaded->copyWith(std::move(active)));
    const int percent = int(updated.progress * 100);
    // The notification only changes with the whole percentage.
    if (notifications_ && percent != oldPercent)
        notifications_->showProgress(event.downloadKey, percent, updated.notificationText());
}

QCoro::Task<> DownloadsBloc::onDownloadCompleted(DownloadCompleted event) {
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    if (!loaded)
        co_return;
    ActiveDownloadMap active = loaded->activeDownloads;
    const ActiveDownload* found = active.find(event.downloadKey);
    // The entry may have been removed before this queued event was handled; then nothing is saved
    // or announced.
    if (!found) {
        emitState(loaded->copyWith(std::move(active)));
        co_return;
    }
    const ActiveDownload download = *found;
    // The bloc may be destroyed while the record is written. The token is taken before the wait
    // and tested after it, before a member is used again.
    auto alive = this->alive();
    DownloadModel saved;
    try {
        saved = co_await repository_.saveCompletedDownload(
            download.id, download.title, download.posterUrl, event.filePath, download.mediaType,
            download.quality, download.seasonNumber, download.episodeNumber);
    } catch (const std::exception& e) {
        qCWarning(lcDownloadsBloc).noquote() << "Saving the download failed:" << e.what();
        co_return;
    }
    if (!alive)
        co_return;
    // Other downloads may have moved on while the record was written: start from the state now.
    const auto* now = std::get_if<DownloadsLoaded>(&state());
    if (!now)
        co_return;
    ActiveDownloadMap remaining = now->activeDownloads;
    remaining.remove(event.downloadKey);
    QList<DownloadModel> items = now->items;
    // A title downloaded again in the same quality, season and episode replaces its old row
    // instead of appearing twice, and moves to the top.
    items.removeIf([&](const DownloadModel& item) {
        return item.id == saved.id && item.quality == saved.quality &&
               item.seasonNumber == saved.seasonNumber && item.episodeNumber == saved.episodeNumber;
    });
    items.prepend(saved);
    // Storage is measured after the save, so the figure can include the new file.
    emitState(now->copyWith(std::move(remaining), std::move(items), repository_.getStorageUsage()));
    if (notifications_)
        notifications_->showCompleted(event.downloadKey, download.notificationText());
}

// Serves the ends reported by onTaskStatus() as well as cancel requests. If cancelling the group
// makes the downloader report Canceled, this event is posted once more; by then the entry is gone
// and removing it again changes nothing.
void DownloadsBloc::onDownloadCancelled(const DownloadCancelled& event) {
    const auto* loaded = std::get_if<DownloadsLoaded>(&state());
    if (!loaded)
        return;
    ActiveDownloadMap active = loaded->activeDownloads;
    active.remove(event.downloadKey);
    emitState(loaded->copyWith(std::move(active)));
    downloader_.cancelTasksWithGroup(event.downloadKey);
    if (notifications_)
        notifications_->cancel(event.downloadKey);
}

QCoro::Task<> DownloadsBloc::onItemDeleted(DownloadItemDeleted event) {
    repository_.deleteDownload(event.id, event.quality, event.filePath, event.seasonNumber,
                               event.episodeNumber);
    // A reload reads the list and the storage figure afresh instead of editing the state;
    // onLoadRequested() carries the running downloads over from a loaded state.
    add(DownloadsLoadRequested{});
    co_return;
}

} // namespace tavelo
