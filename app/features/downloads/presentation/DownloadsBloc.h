#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/DownloadModel.h"
#include "downloads/data/DownloadNotificationService.h"
#include "downloads/data/DownloadSource.h"
#include "downloads/data/DownloadsRepository.h"
#include "downloads/presentation/ActiveDownloadMap.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <variant>

namespace tavelo {

struct DownloadsInitial {};
struct DownloadsLoaded {
    QList<DownloadModel> items; // newest first
    QString storageUsed;
    ActiveDownloadMap activeDownloads;

    // Always replaces the map; keeps the items and the storage text unless given.
    DownloadsLoaded copyWith(ActiveDownloadMap active,
                             std::optional<QList<DownloadModel>> newItems = std::nullopt,
                             std::optional<QString> newStorageUsed = std::nullopt) const {
        return {newItems ? std::move(*newItems) : items,
                newStorageUsed ? std::move(*newStorageUsed) : storageUsed, std::move(active)};
    }
};
struct DownloadsError {
    QString message;
};
using DownloadsState = std::variant<DownloadsInitial, DownloadsLoaded, DownloadsError>;

struct DownloadsLoadRequested {};
struct DownloadMovieRequested {
    int id = 0;
    QString title;
    std::optional<QString> posterUrl;
    QString mediaType;
    QString url;
    QString quality;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
};
struct DownloadProgressUpdated {
    QString downloadKey;
    double progress = 0;
};
struct DownloadCompleted {
    QString downloadKey;
    QString filePath;
};
struct DownloadCancelled {
    QString downloadKey;
};
struct DownloadItemDeleted {
    int id = 0;
    QString filePath;
    QString quality;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
};
using DownloadsEvent =
    std::variant<DownloadsLoadRequested, DownloadMovieRequested, DownloadProgressUpdated,
                 DownloadCompleted, DownloadCancelled, DownloadItemDeleted>;

// The saved and the running downloads for the whole run (the root view's). Follows the download
// manager's update stream from construction: a completed task is saved and listed first, a
// failed, missing or cancelled one drops its running entry, progress only ever goes up.
class DownloadsBloc : public Bloc<DownloadsState, DownloadsEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the downloads controller")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    Q_PROPERTY(QVariantList items READ itemList NOTIFY stateChanged)
    Q_PROPERTY(QVariantList activeDownloads READ activeList NOTIFY stateChanged)
    Q_PROPERTY(QString storageUsed READ storageUsed NOTIFY stateChanged)

public:
    // The MovieBox streams of a title (id, media type, season, episode).
    using SourceFetcher = std::function<QCoro::Task<QList<DownloadSource>>(
        int, QString, std::optional<int>, std::optional<int>)>;

    // `notifications` may be null (no notifications).
    DownloadsBloc(DownloadsRepository& repository, DirectFileDownloaderService& downloader,
                  SourceFetcher fetchSources, DownloadNotificationService* notifications,
                  QObject* parent = nullptr);

    LoadStatus status() const;
    const QList<DownloadModel>& items() const;
    const ActiveDownloadMap& activeDownloads() const;
    QString storageUsed() const;
    QVariantList itemList() const;
    QVariantList activeList() const;

    // The whole-file sources of a title, in the backend's order; empty on any failure.
    QCoro::Task<QList<DownloadSource>> fetchAvailableSources(int id, QString mediaType,
                                                             std::optional<int> seasonNumber,
                                                             std::optional<int> episodeNumber);
    // Resumes the transfers a previous run left unfinished; they show as running downloads from
    // the next load on.
    void restoreUnfinished();

    // Title `id`'s running downloads (see ActiveDownload::toVariantMap), in insertion order. QML
    // bindings that call these read `activeDownloads` too, so they follow the state.
    Q_INVOKABLE QVariantList activeDownloadsOf(int id) const;
    // Whether title `id` has a running download, and their mean progress.
    Q_INVOKABLE bool isTitleDownloading(int id) const;
    Q_INVOKABLE double titleProgress(int id) const;
    Q_INVOKABLE bool isDownloading(const QString& downloadKey) const {
        return activeDownloads().contains(downloadKey);
    }

    Q_INVOKABLE void load() { add(DownloadsLoadRequested{}); }
    Q_INVOKABLE void cancelDownload(const QString& downloadKey) {
        add(DownloadCancelled{downloadKey});
    }
    Q_INVOKABLE void deleteItem(const tavelo::DownloadModel& item) {
        add(DownloadItemDeleted{item.id, item.filePath, item.quality, item.seasonNumber,
                                item.episodeNumber});
    }

protected:
    QCoro::Task<> handle(DownloadsEvent event) override;

private:
    QCoro::Task<> onLoadRequested();
    void onDownloadMovieRequested(const DownloadMovieRequested& event);
    void onProgressUpdated(const DownloadProgressUpdated& event);
    QCoro::Task<> onDownloadCompleted(DownloadCompleted event);
    void onDownloadCancelled(const DownloadCancelled& event);
    QCoro::Task<> onItemDeleted(DownloadItemDeleted event);
    void onTaskStatus(const DownloadTask& task, DownloadTaskStatus status);
    void onTaskProgress(const DownloadTask& task, double progress);
    // Runs `event` from the event loop, after the manager's report has returned.
    void post(DownloadsEvent event);

    DownloadsRepository& repository_;
    DirectFileDownloaderService& downloader_;
    SourceFetcher fetchSources_;
    DownloadNotificationService* notifications_;
    // Transfers resumed from the last run, shown from the next load on.
    ActiveDownloadMap restored_;
    QMetaObject::Connection statusConnection_;
    QMetaObject::Connection progressConnection_;

    void onClose() override;
};

} // namespace tavelo
