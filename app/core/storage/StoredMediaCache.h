#pragma once

#include "models/MediaListModel.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace tavelo {

class Box;

// Reads every entry of a box of stored MediaListModel maps, keeping each parsed record until its
// stored value changes. A box hands out shared copies of its values and a write stores a new
// one, so an entry whose map still shares the cached map's data is unchanged and is not parsed
// again. Throws JsonReadError for a malformed entry.
class StoredMediaCache {
public:
    QList<MediaListModel> readAll(const Box& box);

private:
    struct Parsed {
        QVariantMap stored;
        MediaListModel media;
    };
    QHash<qint64, Parsed> parsed_;
};

} // namespace tavelo
