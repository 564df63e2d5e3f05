#pragma once

#include "models/MediaListItemModel.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The first `limit` entries of another list, optionally only those of one media type, following
// it row by row (a phone shows the first five of a list the desktop shows whole; a filter chip
// keeps the films):
//
//     MediaListSliceModel { source: bloc.continueWatching; limit: 5 }
//     MediaListSliceModel { source: bloc.items; mediaType: "movie" }
class MediaListSliceModel : public MediaListItemModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::MediaListItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    // "movie" or "tv" keeps the entries of that type; empty or "All" keeps every entry.
    Q_PROPERTY(QString mediaType READ mediaType WRITE setMediaType NOTIFY mediaTypeChanged)
public:
    explicit MediaListSliceModel(QObject* parent = nullptr)
        : MediaListItemModel(parent) {}

    MediaListItemModel* source() const { return source_; }
    void setSource(MediaListItemModel* source);
    // Below zero: no limit.
    int limit() const { return limit_; }
    void setLimit(int limit);
    const QString& mediaType() const { return mediaType_; }
    void setMediaType(const QString& mediaType);

Q_SIGNALS:
    void sourceChanged();
    void limitChanged();
    void mediaTypeChanged();

private:
    void follow();

    QPointer<MediaListItemModel> source_;
    int limit_ = -1;
    QString mediaType_;
};

} // namespace tavelo
