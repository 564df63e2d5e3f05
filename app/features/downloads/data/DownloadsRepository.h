#pragma once

#include "downloads/data/DownloadModel.h"

#include <QList>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class Box;

// The saved downloads in the plain `downloads_box` (opened without a cipher on first use), one
// record per download key. The registry holds one instance. Only saveCompletedDownload throws;
// every other failure is logged and gives an empty list, "0 MB" or no effect.
class DownloadsRepository {
public:
    // `settleDelay`: how long to wait before reading a just-finished file's size.
    explicit DownloadsRepository(
        std::chrono::milliseconds settleDelay = std::chrono::milliseconds(150));

    // Records the finished file under its download key, replacing any older record there, with its
    // size text (fileSizeText) and the current local time. Throws when the box fails.
    QCoro::Task<DownloadModel>
    saveCompletedDownload(int id, QString title, std::optional<QString> posterUrl, QString filePath,
                          QString mediaType, QString quality, std::optional<int> seasonNumber,
                          std::optional<int> episodeNumber);
    // The records whose file still exists, newest first; records whose file is gone are deleted
    // from the box on the way. Empty on any failure, a malformed record included.
    QList<DownloadModel> fetchDownloads() const;
    // Deletes the record and, when it exists, the file.
    void deleteDownload(int id, const QString& quality, const QString& filePath,
                        std::optional<int> seasonNumber, std::optional<int> episodeNumber);
    // The total size of the recorded files that exist, as storageText.
    QString getStorageUsage() const;

    // Per-file size: "1.5 GB" at 1024 MiB and above (one decimal), else whole MiB ("50 MB").
    static QString fileSizeText(qint64 bytes);
    // Total size: "1.5 KB", "700.0 MB": one decimal in the largest unit up to TB; "0 MB" for
    // nothing or beyond TB.
    static QString storageText(qint64 bytes);

private:
    static Box& box();

    std::chrono::milliseconds settleDelay_;
};

} // namespace tavelo
