#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// What the app's files take on the disk, for the pages that show it (settings, storage
// manager): folder sizes, the folders that hold downloads and the size as a user reads it.
// Blocking; run it off the UI thread.
//
//     const qint64 bytes = DiskSpace::totalBytes(DiskSpace::downloadDirectories(docs));
//     label = DiskSpace::formatBytes(bytes);   // "1.5 KB"
class DiskSpace {
public:
    // Downloads are saved in the documents directory's "media" folder.
    static inline const QString kMediaFolder = QStringLiteral("media");

    // "<documents>/media" and every "download_…" folder directly inside `documentsDirectory`.
    static QStringList downloadDirectories(const QString& documentsDirectory);
    // The lengths of all files below `path`, walking sub-directories without following links; 0
    // when it does not exist. What cannot be read is skipped.
    static qint64 directorySize(const QString& path);
    static qint64 totalBytes(const QStringList& directories);
    // "0 B" below one byte; else one decimal and B, KB, MB, GB or TB ("1.5 KB", "1023.0 B").
    static QString formatBytes(qint64 bytes);
};

} // namespace tavelo
