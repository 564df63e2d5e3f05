/*
 * Reads the library items an ended app left on disk: it points the configuration and the box
 * storage at that app's folders, opens the encrypted box and fetches the list.
 */
#include "KeptWatchHistory.h"

#include "AppRunner.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "library/data/LibraryRepository.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "storage/KeychainSecureStorage.h"
#include "storage/SecureHiveService.h"

#include <QDirIterator>
#include <QFileInfo>
#include <memory>

namespace tavelo::test {

namespace {

// The folder the app keeps its boxes in (below its XDG data folder).
QString boxFolder(const QString& dataHome) {
    QDirIterator it(dataHome, {QStringLiteral("library_box.box")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // The first match decides; no match gives an empty string, which the caller takes as nothing
    // written.
    return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

} // namespace

QList<MediaListModel> keptWatchHistory(const AppRunner& home) {
    AppConfig::load(home.configPath());
    const QString folder = boxFolder(home.dataHome());
    if (folder.isEmpty())
        return {};
    Boxes::init(folder);
    SecureHiveService hive(std::make_shared<KeychainSecureStorage>());
    runTask(hive.openEncryptedBox(QString(BoxNames::library)), std::chrono::seconds(60));
    // The fetch needs the box open, so closing the boxes and resetting the configuration come
    // after it.
    const QList<MediaListModel> history = LibraryRepository().fetchLibraryItems();
    Boxes::closeAll();
    AppConfig::reset();
    return history;
}

} // namespace tavelo::test
