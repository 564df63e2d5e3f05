#pragma once

#include "models/MediaListItemModel.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The first `limit` entries of another list, following it row by row (a phone shows the first
// five of a list the desktop shows whole):
//
//     MediaListSliceModel { source: bloc.continueWatching; limit: 5 }
class MediaListSliceModel : public MediaListItemModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::MediaListItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
public:
    explicit MediaListSliceModel(QObject* parent = nullptr)
        : MediaListItemModel(parent) {}

    MediaListItemModel* source() const { return source_; }
    void setSource(MediaListItemModel* source);
    // Below zero: no limit.
    int limit() const { return limit_; }
    void setLimit(int limit);

Q_SIGNALS:
    void sourceChanged();
    void limitChanged();

private:
    void follow();

    QPointer<MediaListItemModel> source_;
    int limit_ = -1;
};

} // namespace tavelo
