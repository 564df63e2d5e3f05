#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// The disk the storage manager measures and clears: the app's cache folders and the folders that
// hold downloads. Downloads are saved in the documents directory's "media" folder; folders named
// "download_…" directly inside the documents directory are counted and cleared too. Blocking;
// run it off the UI thread.
//
//     const qint64 bytes = DownloadStorage::totalBytes(DownloadStorage::downloadDirectories(docs));
//     label = DownloadStorage::formatBytes(bytes);   // "1.5 KB"
class DownloadStorage {
public:
    static inline const QString kMediaFolder = QStringLiteral("media");

    // The application's documents directory (where "media" lives).
    static QString documentsDirectory();
    // The cache folders: the cache directory, and on handhelds the temporary one (a desktop's
    // temporary directory is shared by every program). Empty before the app's directories are
    // known.
    static QStringList cacheDirectories();
    // "<documents>/media" and every "download_…" folder directly inside `documentsDirectory`.
    static QStringList downloadDirectories(const QString& documentsDirectory);

    // The lengths of all files below `path`, without following links; 0 when it does not exist.
    static qint64 directorySize(const QString& path);
    static qint64 totalBytes(const QStringList& directories);
    // Deletes every file below each directory; the directories stay and a file that cannot be
    // deleted is skipped.
    static void deleteFiles(const QStringList& directories);
    // Clears the download folders of `documentsDirectory`: every "download_…" folder goes whole;
    // in "media" every file goes but the download manager's journal and, while `keepPartial`,
    // the partial files of running transfers ("….part").
    static void deleteDownloadFolders(const QString& documentsDirectory, bool keepPartial);

    // "0 B" below one byte; else one decimal and B, KB, MB, GB or TB ("1.5 KB", "1023.0 B").
    static QString formatBytes(qint64 bytes);
};

} // namespace tavelo
