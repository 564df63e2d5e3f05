#pragma once

#include <QStringList>

namespace tavelo {

// How much disk the application takes: its temporary and cache directories, the downloads'
// "media" folder and every download folder ("download_…") directly inside its documents
// directory. Blocking; run it off the UI thread.
//
//     const qint64 bytes = DiskSpace::totalBytes(DiskUsage::appDirectories());
//     label = DiskSpace::formatBytes(bytes);   // "1.5 KB"
class DiskUsage {
public:
    // The directories the total is made of; throws when the app's directories are not known
    // (AppDirectory not initialised).
    static QStringList appDirectories();
};

} // namespace tavelo
