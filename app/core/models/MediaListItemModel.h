#pragma once

#include "models/KeyedListModel.h"
#include "models/MediaListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// A list of catalogue entries for QML views (a home row, the history, the watchlist, a folder).
// Rows are keyed by (id, mediaType): a replaced list moves, inserts and removes rows and reports
// changed entries, so views keep every delegate that still shows the same title.
//
//     QML:  ListView { model: bloc.trending; delegate: MediaPosterTile { required property var
//     media; item: media } } C++:  model.setItems(loaded.trending);
class MediaListItemModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists come from their controllers")
public:
    enum Role {
        MediaRole = Qt::UserRole + 1, // the whole entry (mediaListModel)
        MediaIdRole,
        MediaTypeRole,
        TitleRole,
        PosterUrlRole,
        BackdropUrlRole,
        ProgressRole,
    };
    Q_ENUM(Role)

    explicit MediaListItemModel(QObject* parent = nullptr)
        : KeyedListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<MediaListModel>& items() const { return items_; }
    // Replaces the list; see KeyedListModel::replaceRows for the signals.
    void setItems(QList<MediaListModel> items);
    // The entry at `row`, or an empty entry outside the list (for code that indexes).
    Q_INVOKABLE tavelo::MediaListModel get(int row) const;

    static bool sameKey(const MediaListModel& a, const MediaListModel& b) {
        return a.id() == b.id() && a.mediaType() == b.mediaType();
    }

private:
    QList<MediaListModel> items_;
};

} // namespace tavelo
