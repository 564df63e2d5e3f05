/*
 * Keeps the records of finished downloads in step with the files on disk. Saving measures the file
 * and writes a record under the download key; listing reads the records back, drops those whose
 * file has gone and sorts the rest; deleting removes both. The usage total measures the files anew
 * instead of adding up the stored size texts. The repository holds no records between calls, so
 * each of these goes to the box.
 */
#include "downloads/data/DownloadsRepository.h"

#include "downloads/data/DownloadKey.h"
#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace {
Q_LOGGING_CATEGORY(lcDownloadsRepository, "tavelo.downloads.DownloadsRepository")
} // namespace

namespace tavelo {

namespace {
qint64 existingFileSize(const QString& path) {
    // A missing file, or a folder in its place, counts as 0, so callers can add or format the
    // result without a check.
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : 0;
}
} // namespace

DownloadsRepository::DownloadsRepository(std::chrono::milliseconds settleDelay)
    : settleDelay_(settleDelay) {}

Box& DownloadsRepository::box() {
    return Boxes::openPlain(BoxNames::downloads);
}

QString DownloadsRepository::fileSizeText(qint64 bytes) {
    const double megabytes = double(bytes) / 1048576.0;
    if (megabytes >= 1024.0)
        return QString::number(megabytes / 1024.0, 'f', 1) + QStringLiteral(" GB");
    // The GB test comes before the rounding, so 1023.6 still prints as "1024 MB"; 400,000 bytes is
    // 0.38 and prints as "0 MB".
    return QString::number(std::llround(megabytes)) + QStringLiteral(" MB");
}

QString DownloadsRepository::storageText(qint64 bytes) {
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    if (bytes < 1)
        return QStringLiteral("0 MB");
    // The logarithm counts how often 1024 fits: 1536 bytes gives 1.06, so index 1 and "1.5 KB".
    // From 1024^5 bytes the index is 5, past the last unit. The check above keeps out 0, whose
    // logarithm is minus infinity.
    const int index = int(std::floor(std::log(double(bytes)) / std::log(1024.0)));
    if (index < 0 || index > 4)
        return QStringLiteral("0 MB");
    const double value = double(bytes) / std::pow(1024.0, index);
    return QString::number(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[index]);
}

QCoro::Task<DownloadModel> DownloadsRepository::saveCompletedDownload(
    int id, QString title, std::optional<QString> posterUrl, QString filePath, QString mediaType,
    QString quality, std::optional<int> seasonNumber, std::optional<int> episodeNumber) {
    // Opened before the wait, so a box that fails to open is reported without the delay. The
    // reference is used again after the suspension, so the box must stay open until then.
    Box& downloads = box();
    // The manager may still be closing the file.
    co_await QCoro::sleepFor(settleDelay_);
    DownloadModel model;
    model.id = id;
    model.title = std::move(title);
    model.posterUrl = std::move(posterUrl);
    model.filePath = std::move(filePath);
    model.mediaType = std::move(mediaType);
    // filePath has been moved from by now, so the size is read through the model's path.
    model.fileSize = fileSizeText(existingFileSize(model.filePath));
    model.quality = std::move(quality);
    model.downloadedAt = QDateTime::currentDateTime();
    model.seasonNumber = seasonNumber;
    model.episodeNumber = episodeNumber;
    downloads.put(model.downloadKey(), model.toJson().toJsonObject());
    co_return model;
}

QList<DownloadModel> DownloadsRepository::fetchDownloads() const {
    try {
        Box& downloads = box();
        QList<DownloadModel> kept;
        for (const BoxKey& key : downloads.keys()) {
            const QVariant value = downloads.get(key);
            if (value.isNull())
                continue;
            // Parsing comes before the file check, so a malformed record throws to the catch below
            // and is not removed.
            DownloadModel model =
                DownloadModel::fromJson(QJsonObject::fromVariantMap(value.toMap()));
            if (QFile::exists(model.filePath)) {
                kept.append(std::move(model));
            } else {
                downloads.remove(key);
                qCInfo(lcDownloadsRepository).noquote()
                    << "Cleaned orphaned DB entry:"
                    << (key.isText() ? key.toText() : QString::number(key.toInt()));
            }
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const DownloadModel& a, const DownloadModel& b) {
                             // Later times come first; the stable sort leaves records with equal
                             // times in the box's key order.
                             return a.downloadedAt > b.downloadedAt;
                         });
        return kept;
    } catch (const std::exception& e) {
        qCWarning(lcDownloadsRepository).noquote() << "Error fetching:" << e.what();
        return {};
    }
}

void DownloadsRepository::deleteDownload(int id, const QString& quality, const QString& filePath,
                                         std::optional<int> seasonNumber,
                                         std::optional<int> episodeNumber) {
    try {
        const QString key = DownloadKey::of(id, quality, seasonNumber, episodeNumber);
        // The record goes first; if the box throws, the file is left alone.
        box().remove(key);
        if (QFile::exists(filePath) && !QFile::remove(filePath))
            qCWarning(lcDownloadsRepository).noquote()
                << "Error deleting download: cannot remove" << filePath;
        qCInfo(lcDownloadsRepository).noquote() << "Deleted:" << key;
    } catch (const std::exception& e) {
        qCWarning(lcDownloadsRepository).noquote() << "Error deleting download:" << e.what();
    }
}

QString DownloadsRepository::getStorageUsage() const {
    try {
        const Box& downloads = box();
        qint64 total = 0;
        for (const QVariant& value : downloads.values()) {
            if (value.isNull())
                continue;
            // Only the path is read, not the whole model, so a record with other bad fields still
            // counts and one without a path adds 0.
            const QString path = value.toMap().value(QStringLiteral("filePath")).toString();
            total += existingFileSize(path);
        }
        return storageText(total);
    } catch (const std::exception& e) {
        qCWarning(lcDownloadsRepository).noquote() << "Error computing storage:" << e.what();
        return QStringLiteral("0 MB");
    }
}

} // namespace tavelo
