#include "downloads/data/DownloadStorage.h"

#include "downloads/data/FileDownloadManager.h"
#include "foundation/AppDirectory.h"
#include "foundation/Logging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

namespace {
Q_LOGGING_CATEGORY(lcDownloadStorage, "tavelo.downloads.DownloadStorage")
} // namespace

namespace tavelo {

namespace {
const QDir::Filters kFiles = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
} // namespace

QString DownloadStorage::documentsDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList DownloadStorage::cacheDirectories() {
    QStringList directories;
    if (!AppDirectory::isInitialized())
        return directories;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    directories << AppDirectory::tempPath();
#endif
    directories << AppDirectory::cachePath();
    return directories;
}

QStringList DownloadStorage::downloadDirectories(const QString& documentsDirectory) {
    QStringList found;
    if (documentsDirectory.isEmpty())
        return found;
    const QDir documents(documentsDirectory);
    found << documents.filePath(kMediaFolder);
    const QFileInfoList entries = documents.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (entry.absoluteFilePath().contains(QLatin1String("download_")))
            found << entry.absoluteFilePath();
    }
    return found;
}

qint64 DownloadStorage::directorySize(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return 0;
    qint64 total = 0;
    QDirIterator it(path, kFiles, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

qint64 DownloadStorage::totalBytes(const QStringList& directories) {
    qint64 total = 0;
    for (const QString& directory : directories)
        total += directorySize(directory);
    return total;
}

void DownloadStorage::deleteFiles(const QStringList& directories) {
    for (const QString& directory : directories) {
        if (directory.isEmpty() || !QFileInfo(directory).isDir())
            continue;
        QDirIterator it(directory, kFiles, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!QFile::remove(file))
                qCDebug(lcDownloadStorage).noquote() << "Skipped a file in use:" << file;
        }
    }
}

void DownloadStorage::deleteDownloadFolders(const QString& documentsDirectory, bool keepPartial) {
    if (documentsDirectory.isEmpty())
        return;
    const QString media = QDir(documentsDirectory).filePath(kMediaFolder);
    for (const QString& directory : downloadDirectories(documentsDirectory)) {
        if (directory != media) {
            QDir(directory).removeRecursively();
            continue;
        }
        // The journal and the files being written belong to transfers that still run.
        QDirIterator it(media, kFiles, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString name = it.fileName();
            if (name == FileDownloadManager::kJournalName ||
                (keepPartial && name.endsWith(QLatin1String(".part"))))
                continue;
            if (!QFile::remove(file))
                qCDebug(lcDownloadStorage).noquote() << "Skipped a file in use:" << file;
        }
    }
}

QString DownloadStorage::formatBytes(qint64 bytes) {
    if (bytes < 1)
        return QStringLiteral("0 B");
    static const std::array<const char*, 5> units{"B", "KB", "MB", "GB", "TB"};
    // floor(log1024(n)) counted in integers: the logarithm of an exact power of 1024 can round
    // below it and name the smaller unit.
    std::size_t i = 0;
    qint64 unit = 1;
    while (i + 1 < units.size() && bytes / unit >= 1024) {
        unit *= 1024;
        ++i;
    }
    return QString::number(static_cast<double>(bytes) / static_cast<double>(unit), 'f', 1) +
           QLatin1Char(' ') + QLatin1String(units[i]);
}

} // namespace tavelo
