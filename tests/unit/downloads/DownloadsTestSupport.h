#pragma once

#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/DownloadNotificationService.h"

#include <QStringList>
#include <QTemporaryDir>

namespace tavelo::test {

// The boxes in a private folder for one test (the downloads box opens plain on first use).
class DownloadBoxes {
public:
    DownloadBoxes();
    ~DownloadBoxes();
    QString directory() const { return dir_.path(); }
    // Writes a file of `bytes` bytes under the folder and returns its path.
    QString makeFile(const QString& name, qint64 bytes) const;

private:
    QTemporaryDir dir_;
};

// A downloader that records what it is asked and reports what the test tells it to.
class FakeDownloader : public DirectFileDownloaderService {
public:
    struct Enqueued {
        QString url, title, quality, extension, key, metaData;
    };
    bool accept = true;
    QList<Enqueued> enqueued;
    QStringList cancelledGroups;
    QString finishedPath = QStringLiteral("/media/file.mp4");

    std::optional<DownloadTask>
    enqueueDirectDownload(const QString& url, const QString& title, const QString& quality,
                          const QString& extension, const QString& downloadKey,
                          std::optional<int> seasonNumber, std::optional<int> episodeNumber,
                          const QString& metaData) override;
    void cancelTasksWithGroup(const QString& group) override;
    QString filePath(const DownloadTask&) const override { return finishedPath; }
    QList<DownloadTask> restoreUnfinished() override { return restored; }

    // Reports as the manager would.
    void report(const QString& group, DownloadTaskStatus status);
    void reportProgress(const QString& group, double progress);

    QList<DownloadTask> restored;
};

// Records the notification calls: "progress <key> <percent> <text>", "completed <key> <text>",
// "cancel <key>".
class FakeNotifications : public DownloadNotificationService {
public:
    QStringList calls;
    void showProgress(const QString& key, int percent, const QString& text) override {
        calls << QStringLiteral("progress %1 %2 %3").arg(key).arg(percent).arg(text);
    }
    void showCompleted(const QString& key, const QString& text) override {
        calls << QStringLiteral("completed %1 %2").arg(key, text);
    }
    void cancel(const QString& key) override { calls << QStringLiteral("cancel ") + key; }
};

} // namespace tavelo::test
