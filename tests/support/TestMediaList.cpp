/*
 * Turns QML maps into media records through the app's own JSON reader. assign() builds the whole
 * list with record() before handing it over, and an unreadable entry keeps its place as an empty
 * record.
 */
#include "support/TestMediaList.h"

#include "json/JsonReadError.h"

#include <QJsonObject>
#include <QtDebug>

namespace tavelo::test {

void TestMediaList::assign(const QVariantList& entries) {
    QList<MediaListModel> items;
    for (const QVariant& entry : entries)
        items.append(record(entry.toMap()));
    setItems(std::move(items));
}

MediaListModel TestMediaList::record(const QVariantMap& entry) const {
    try {
        return MediaListModel::fromJson(QJsonObject::fromVariantMap(entry));
    } catch (const JsonReadError& e) {
        qWarning() << "[TestMediaList] Unreadable entry:" << e.what() << entry;
        return {};
    }
}

} // namespace tavelo::test
