/*
 * Serves catalogue entries to views as a flat list. Views learn the role names from roleNames()
 * and then ask data() for one role of one row. New content enters through setItems(), which leaves
 * the editing of items_ and the row signals to the base class.
 */
#include "models/MediaListItemModel.h"

namespace tavelo {

int MediaListItemModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant MediaListItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid() || index.row() >= items_.size())
        return {};
    const MediaListModel& media = items_[index.row()];
    switch (role) {
    case MediaRole:
        return QVariant::fromValue(media);
    case MediaIdRole:
        return media.id();
    case MediaTypeRole:
        return media.mediaType();
    case TitleRole:
    case Qt::DisplayRole:
        return media.title().value_or(QString());
    case PosterUrlRole:
        return media.posterUrl().value_or(QString());
    case BackdropUrlRole:
        return media.backdropUrl().value_or(QString());
    case ProgressRole:
        return media.progress();
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaListItemModel::roleNames() const {
    static const QHash<int, QByteArray> names{
        {MediaRole, "media"},       {MediaIdRole, "mediaId"},     {MediaTypeRole, "mediaType"},
        {TitleRole, "title"},       {PosterUrlRole, "posterUrl"}, {BackdropUrlRole, "backdropUrl"},
        {ProgressRole, "progress"},
    };
    return names;
}

void MediaListItemModel::setItems(QList<MediaListModel> items) {
    // items_ goes in by reference, so each begin and end signal brackets the real change to the
    // list that rowCount() and data() read.
    replaceRows(items_, std::move(items), &MediaListItemModel::sameKey);
}

MediaListModel MediaListItemModel::get(int row) const {
    return row >= 0 && row < items_.size() ? items_[row] : MediaListModel();
}

} // namespace tavelo
