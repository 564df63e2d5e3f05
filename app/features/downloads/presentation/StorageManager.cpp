/*
 * Measures the app cache and the download folders and empties them on request, with the file work
 * done on worker threads. An operation copies the paths it needs into its work, and a callback on
 * this object then updates the state and emits the signals. Both clean-ups end in recompute(), so
 * the figures come from a fresh walk rather than from subtracting what was deleted.
 */
#include "downloads/presentation/StorageManager.h"

#include "downloads/data/DownloadStorage.h"
#include "foundation/Logging.h"
#include "storage/DiskSpace.h"

#include <QThread>
#include <memory>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcStorageManager, "tavelo.downloads.StorageManager")
} // namespace

namespace tavelo {

StorageManager::StorageManager(QObject* parent)
    : QObject(parent)
    , cacheDirectories_(DownloadStorage::cacheDirectories())
    , documentsDirectory_(DownloadStorage::documentsDirectory()) {}

void StorageManager::setBloc(DownloadsBloc* bloc) {
    if (bloc_ == bloc)
        return;
    bloc_ = bloc;
    Q_EMIT blocChanged();
}

// Starts no measurement: the figures still describe the previous folders until the next
// recompute(). Work already under way keeps the paths it copied.
void StorageManager::setDirectories(QStringList cacheDirectories, QString documentsDirectory) {
    cacheDirectories_ = std::move(cacheDirectories);
    documentsDirectory_ = std::move(documentsDirectory);
}

QString StorageManager::cacheText() const {
    return DiskSpace::formatBytes(cacheBytes_);
}

QString StorageManager::downloadText() const {
    return DiskSpace::formatBytes(downloadBytes_);
}

// `work` must capture copies and not `this`, because the thread can outlive the object. `done` may
// use `this`.
template <typename Work, typename Done> void StorageManager::runOffThread(Work work, Done done) {
    // The thread deletes itself; the result reaches this object only while it exists (the
    // connection's context).
    QThread* worker = QThread::create(std::move(work));
    // Both connections come before start(), so work that ends at once is still reported and its
    // thread still deleted.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, std::move(done));
    worker->start(QThread::LowPriority);
}

void StorageManager::recompute() {
    // Two quick calls take generations 1 and 2. When the first result arrives, 1 differs from 2,
    // so it is dropped and calculating_ stays set until the second one lands.
    const int generation = ++generation_;
    calculating_ = true;
    Q_EMIT figuresChanged();
    struct Figures {
        qint64 cache = 0;
        qint64 downloads = 0;
    };
    // Shared by both lambdas without a lock: the worker has finished writing before the callback
    // reads.
    auto result = std::make_shared<Figures>();
    const QStringList cache = cacheDirectories_;
    const QString documents = documentsDirectory_;
    runOffThread(
        [cache, documents, result] {
            // A failing walk keeps what it counted so far.
            try {
                // If this walk throws, both figures are 0; if the next one does, the cache figure
                // survives.
                result->cache = DiskSpace::totalBytes(cache);
                result->downloads =
                    DiskSpace::totalBytes(DiskSpace::downloadDirectories(documents));
            } catch (const std::exception& e) {
                qCWarning(lcStorageManager).noquote() << "Measuring stopped:" << e.what();
            }
        },
        [this, generation, result] {
            if (generation != generation_)
                return;
            cacheBytes_ = result->cache;
            downloadBytes_ = result->downloads;
            calculating_ = false;
            Q_EMIT figuresChanged();
        });
}

void StorageManager::clearCache() {
    const QStringList cache = cacheDirectories_;
    runOffThread([cache] { DownloadStorage::deleteFiles(cache); },
                 [this] {
                     recompute();
                     Q_EMIT cacheCleared();
                 });
}

void StorageManager::clearDownloads() {
    if (deleting_)
        return;
    deleting_ = true;
    Q_EMIT deletingChanged();
    bool running = false;
    if (bloc_) {
        // A copy: each deletion reloads the controller's list.
        const QList<DownloadModel> items = bloc_->items();
        for (const DownloadModel& item : items)
            bloc_->deleteItem(item);
        // Without a controller `running` stays false.
        running = !bloc_->activeDownloads().isEmpty();
    }
    const QString documents = documentsDirectory_;
    runOffThread(
        // The files of transfers still running are theirs to finish or cancel.
        [documents, running] { DownloadStorage::deleteDownloadFolders(documents, running); },
        [this] {
            // Checked again because the controller may have been destroyed while the worker ran;
            // bloc_ is then null.
            if (bloc_)
                bloc_->load();
            recompute();
            deleting_ = false;
            Q_EMIT deletingChanged();
            Q_EMIT downloadsCleared();
        });
}

} // namespace tavelo
