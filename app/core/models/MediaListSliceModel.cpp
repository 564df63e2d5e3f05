/*
 * Keeps a filtered and shortened copy of another list. Each setter stores its value, rebuilds
 * through follow() and only then signals, so a handler already finds matching rows. follow()
 * computes the whole slice anew, and setItems() reduces it to the rows that differ, so a source
 * change outside the slice sends no row signals.
 */
#include "models/MediaListSliceModel.h"

namespace tavelo {

void MediaListSliceModel::setSource(MediaListItemModel* source) {
    if (source_ == source)
        return;
    // Cuts the old source off, so its later changes no longer cause rebuilds here.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        // Every change of the source ends in one of these; each is followed by a fresh slice.
        connect(source_, &QAbstractItemModel::rowsInserted, this, &MediaListSliceModel::follow);
        connect(source_, &QAbstractItemModel::rowsRemoved, this, &MediaListSliceModel::follow);
        connect(source_, &QAbstractItemModel::rowsMoved, this, &MediaListSliceModel::follow);
        connect(source_, &QAbstractItemModel::dataChanged, this, &MediaListSliceModel::follow);
        connect(source_, &QAbstractItemModel::modelReset, this, &MediaListSliceModel::follow);
        connect(source_, &QAbstractItemModel::layoutChanged, this, &MediaListSliceModel::follow);
        // QPointer is already null when destroyed() arrives, so follow() takes its first branch
        // and empties the list.
        connect(source_, &QObject::destroyed, this, &MediaListSliceModel::follow);
    }
    follow();
    Q_EMIT sourceChanged();
}

void MediaListSliceModel::setLimit(int limit) {
    if (limit_ == limit)
        return;
    limit_ = limit;
    follow();
    Q_EMIT limitChanged();
}

void MediaListSliceModel::setMediaType(const QString& mediaType) {
    if (mediaType_ == mediaType)
        return;
    mediaType_ = mediaType;
    follow();
    Q_EMIT mediaTypeChanged();
}

void MediaListSliceModel::follow() {
    if (!source_) {
        setItems({});
        return;
    }
    const QList<MediaListModel>& all = source_->items();
    if (mediaType_.isEmpty() || mediaType_ == QLatin1String("All")) {
        // A limit beyond the end is fine: mid(0, 5) of three entries returns those three.
        setItems(limit_ < 0 ? all : all.mid(0, limit_));
        return;
    }
    QList<MediaListModel> kept;
    for (const MediaListModel& media : all) {
        // The limit counts kept entries, not scanned ones. With limit 2 and "movie", the types
        // movie, tv, movie, movie keep the first and third, and the loop stops at the fourth.
        if (limit_ >= 0 && kept.size() >= limit_)
            break;
        if (media.mediaType() == mediaType_)
            kept.append(media);
    }
    setItems(std::move(kept));
}

} // namespace tavelo
