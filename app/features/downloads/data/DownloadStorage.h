#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// The disk the storage manager measures and clears: the app's cache folders and the folders that
// hold downloads (DiskSpace::downloadDirectories: the documents directory's "media" folder and
// the "download_…" folders directly inside it). Blocking; run it off the UI thread.
//
//     const qint64 bytes = DiskSpace::totalBytes(DownloadStorage::cacheDirectories());
//     DownloadStorage::deleteFiles(DownloadStorage::cacheDirectories());
class DownloadStorage {
public:
    // The application's documents directory (where "media" lives).
    static QString documentsDirectory();
    // The cache folders: the cache directory, and on handhelds the temporary one (a desktop's
    // temporary directory is shared by every program). Empty before the app's directories are
    // known.
    static QStringList cacheDirectories();
    // Deletes every file below each directory; the directories stay and a file that cannot be
    // deleted is skipped.
    static void deleteFiles(const QStringList& directories);
    // Clears the download folders of `documentsDirectory`: every "download_…" folder goes whole;
    // in "media" every file goes but the download manager's journal and, while `keepPartial`,
    // the partial files of running transfers ("….part").
    static void deleteDownloadFolders(const QString& documentsDirectory, bool keepPartial);
};

} // namespace tavelo
