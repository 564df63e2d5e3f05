#include "settings/data/DiskUsage.h"

#include "foundation/AppDirectory.h"
#include "storage/Boxes.h"
#include "storage/DiskSpace.h"

#include <QStandardPaths>

namespace tavelo {

QStringList DiskUsage::appDirectories() {
    QStringList directories;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // Only a handheld's temporary directory belongs to the app; a desktop's is shared by every
    // program and would count their files too.
    directories << AppDirectory::tempPath();
#endif
    directories << AppDirectory::cachePath();
    const QString documents =
        Boxes::isInitialized() ? Boxes::directory()
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    directories << DiskSpace::downloadDirectories(documents);
    return directories;
}

} // namespace tavelo
