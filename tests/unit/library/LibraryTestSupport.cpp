/*
 * Gives each library test its own folder of opened boxes, and supplies the entries and the start
 * time the tests compare against.
 */
#include "LibraryTestSupport.h"

#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QRandomGenerator>

namespace tavelo::test {

LibraryBoxes::LibraryBoxes() {
    QByteArray key(32, Qt::Uninitialized);
    // Eight 32-bit numbers fill the 32 bytes exactly.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
    Boxes::init(dir_.path());
    for (const QLatin1String name : BoxNames::startup())
        Boxes::open(QString(name), key);
}

LibraryBoxes::~LibraryBoxes() {
    // Runs before dir_ is destroyed, so the boxes are closed before their folder is removed.
    Boxes::closeAll();
}

MediaListModel media(int id, const QString& type, double popularity,
                     std::optional<QDateTime> lastWatchedAt) {
    MediaListModel::Fields f;
    f.id = id;
    f.title = QStringLiteral("Title %1").arg(id);
    f.mediaType = type;
    f.popularity = popularity;
    f.lastWatchedAt = std::move(lastWatchedAt);
    return MediaListModel(std::move(f));
}

QDateTime fixedNow() {
    return QDateTime(QDate(2025, 3, 1), QTime(21, 14, 5, 123));
}

} // namespace tavelo::test
