#pragma once

#include "downloads/data/DownloadTask.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

namespace tavelo {

class FileDownloadManager;

// Turns a chosen whole-file source into one background task: task id "file_" + download key,
// group = download key, a predictable file name in the "media" folder, 5 retries, pausable, and
// the fixed browser-like request headers with the MovieBox web origin. Passes the manager's
// update stream on. Virtual for test doubles.
class DirectFileDownloaderService : public QObject {
    Q_OBJECT
public:
    static inline const QString kUserAgent = QStringLiteral(
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/124.0.0.0 Safari/537.36");
    static inline const QString kDirectory = QStringLiteral("media");
    static constexpr int kRetries = 5;

    // `webOrigin`: the MovieBox web origin, without a trailing "/".
    DirectFileDownloaderService(FileDownloadManager& manager, const QString& webOrigin,
                                QObject* parent = nullptr);

    // The enqueued task, or nothing when the manager refused it.
    virtual std::optional<DownloadTask> enqueueDirectDownload(
        const QString& url, const QString& title, const QString& quality, const QString& extension,
        const QString& downloadKey, std::optional<int> seasonNumber = std::nullopt,
        std::optional<int> episodeNumber = std::nullopt, const QString& metaData = {});
    virtual void cancelTasksWithGroup(const QString& group);
    // The absolute path of a task's finished file.
    virtual QString filePath(const DownloadTask& task) const;
    // Resumes the tasks a previous run left unfinished (see FileDownloadManager).
    virtual QList<DownloadTask> restoreUnfinished();

    const QMap<QString, QString>& headers() const { return headers_; }

    // Drops every run of characters that are neither ASCII word characters nor white space, then
    // turns each white-space character into "_": "Night-Shift: The Return (S1 E2)" ->
    // "NightShift_The_Return_S1_E2".
    static QString safeTitle(const QString& title);
    // "<safe title>_<quality>.<ext>", or "<safe title>_S<s>E<e>_<quality>.<ext>" for an episode.
    // The quality goes through the same rule and the extension must be mp4, mkv or mov (else
    // mp4), so the name never leaves its folder.
    static QString fileName(const QString& title, const QString& quality, const QString& extension,
                            std::optional<int> seasonNumber, std::optional<int> episodeNumber);
    // The deployment's MovieBox web origin (MOVIEBOX_WEB_ORIGIN), without a trailing "/".
    static QString configuredWebOrigin();

Q_SIGNALS:
    void taskStatusChanged(const tavelo::DownloadTask& task, tavelo::DownloadTaskStatus status);
    void taskProgressChanged(const tavelo::DownloadTask& task, double progress);

protected:
    // For test doubles that override every operation.
    explicit DirectFileDownloaderService(QObject* parent = nullptr);

private:
    FileDownloadManager* manager_ = nullptr;
    QMap<QString, QString> headers_;
};

} // namespace tavelo
