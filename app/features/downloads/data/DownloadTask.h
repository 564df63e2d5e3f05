#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

namespace tavelo {

// Where a background transfer stands, as the manager reports it.
enum class DownloadTaskStatus {
    Enqueued,
    Running,
    Complete,
    Failed,
    NotFound,
    Canceled,
    WaitingToRetry,
    Paused,
};

// One transfer the download manager carries out: a whole file fetched from `url` into
// `directory` (relative to the manager's base directory) under `filename`.
struct DownloadTask {
    QString taskId;
    QString url;
    QString filename;
    QString directory = QStringLiteral("media");
    QString group;
    QString displayName;
    // Free text the enqueuer keeps with the task, handed back after a restart.
    QString metaData;
    QMap<QString, QString> headers;
    int retries = 5;
    bool allowPause = true;

    QJsonObject toJson() const;
    // Nothing when the stored form lacks an id, url or file name.
    static std::optional<DownloadTask> fromJson(const QJsonObject& json);

    friend bool operator==(const DownloadTask&, const DownloadTask&) = default;
};

} // namespace tavelo
