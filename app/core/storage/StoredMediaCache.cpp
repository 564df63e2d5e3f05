/*
 * Builds the list in the order of the box's keys, reusing or parsing each title, and gathers a new
 * table that replaces the old one at the end. An exception on the way leaves the earlier table as
 * it was.
 */
#include "storage/StoredMediaCache.h"

#include "storage/Box.h"

#include <QJsonObject>

namespace tavelo {

QList<MediaListModel> StoredMediaCache::readAll(const Box& box) {
    const QList<BoxKey> keys = box.keys();
    QList<MediaListModel> out;
    out.reserve(keys.size());
    QHash<qint64, Parsed> next;
    next.reserve(keys.size());
    for (const BoxKey& key : keys) {
        const QVariant value = box.get(key);
        if (!key.isInt() || value.typeId() != QMetaType::QVariantMap)
            throw JsonReadError(key.describe(), QStringLiteral("a stored title"));
        QVariantMap stored = value.toMap();
        const auto cached = parsed_.constFind(key.toInt());
        if (cached != parsed_.constEnd() && cached->stored.isSharedWith(stored)) {
            out.append(cached->media);
            next.insert(key.toInt(), *cached);
            continue;
        }
        MediaListModel media = MediaListModel::fromJson(QJsonObject::fromVariantMap(stored));
        out.append(media);
        // Keeping the map holds its data alive, so a later sharing match cannot come from reused
        // memory.
        next.insert(key.toInt(), Parsed{std::move(stored), std::move(media)});
    }
    // Only what the box holds now stays cached.
    parsed_ = std::move(next);
    return out;
}

} // namespace tavelo
