#pragma once

#include "models/MediaListItemModel.h"

#include <QVariantList>
#include <QVariantMap>

namespace tavelo::test {

// A real entries model that QML tests fill from entries in their stored JSON form
// ({id, title, media_type, vote_average, ...}), so the views under test read the same roles
// and records as with the controllers.
class TestMediaList : public MediaListItemModel {
    Q_OBJECT
public:
    using MediaListItemModel::MediaListItemModel;

    // Replaces the list the way a controller does (row by row).
    Q_INVOKABLE void assign(const QVariantList& entries);
    // One record from its stored form; an unreadable entry gives an empty record and a warning.
    Q_INVOKABLE tavelo::MediaListModel record(const QVariantMap& entry) const;
};

} // namespace tavelo::test
