#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// How much disk the application takes: its temporary and cache directories, the downloads'
// "media" folder and every download folder ("download_…") directly inside its documents
// directory. Blocking; run it off the UI
// thread.
//
//     const qint64 bytes = DiskUsage::totalBytes(DiskUsage::appDirectories());
//     label = DiskUsage::formatBytes(bytes);   // "1.5 KB"
class DiskUsage {
public:
    // The directories the total is made of; throws when the app's directories are not known
    // (AppDirectory not initialised).
    static QStringList appDirectories();
    // "media" and the "download_…" folders directly inside `documentsDirectory`.
    static QStringList downloadDirectories(const QString& documentsDirectory);
    // The lengths of all files below `path`, walking sub-directories without following links; 0
    // when it does not exist. What cannot be read is skipped.
    static qint64 directorySize(const QString& path);
    static qint64 totalBytes(const QStringList& directories);
    // "0 B" below one byte; else one decimal and B, KB, MB, GB or TB ("1.5 KB", "1023.0 B").
    static QString formatBytes(qint64 bytes);
};

} // namespace tavelo
