/*
 * Finds the app's cache and download folders and deletes the files in them. A file that cannot be
 * removed does not stop the rest. Among the download folders, the media folder is filtered file by
 * file, while the others are removed whole.
 */
#include "downloads/data/DownloadStorage.h"

#include "downloads/data/FileDownloadManager.h"
#include "foundation/AppDirectory.h"
#include "foundation/Logging.h"
#include "storage/DiskSpace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
Q_LOGGING_CATEGORY(lcDownloadStorage, "tavelo.downloads.DownloadStorage")
} // namespace

namespace tavelo {

namespace {
// Hidden files are included so that they do not survive a clear; symbolic links are left out and
// so stay in place.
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
    // With an empty base the media path would be relative to the working directory.
    if (documentsDirectory.isEmpty())
        return;
    const QString media = QDir(documentsDirectory).filePath(DiskSpace::kMediaFolder);
    for (const QString& directory : DiskSpace::downloadDirectories(documentsDirectory)) {
        // The paths are compared as text, so media must be spelled just as DiskSpace lists it, or
        // the folder would be removed whole, journal included.
        if (directory != media) {
            QDir(directory).removeRecursively();
            continue;
        }
        // The journal and the files being written belong to transfers that still run.
        QDirIterator it(media, kFiles, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString name = it.fileName();
            // The journal stays even when keepPartial is false; "a.mp4.part" stays only when it is
            // true.
            if (name == FileDownloadManager::kJournalName ||
                (keepPartial && name.endsWith(QLatin1String(".part"))))
                continue;
            if (!QFile::remove(file))
                qCDebug(lcDownloadStorage).noquote() << "Skipped a file in use:" << file;
        }
    }
}

} // namespace tavelo
