#pragma once

#include "library/presentation/PlaylistItemModel.h"

#include <QVariantList>

namespace tavelo::test {

// A real folders model that QML tests fill from folders in their stored JSON form
// ({id, title, iconName, mediaItems: [{id}, ...]}).
class TestPlaylistList : public PlaylistItemModel {
    Q_OBJECT
public:
    using PlaylistItemModel::PlaylistItemModel;

    // Replaces the folders the way the library controller does (row by row).
    Q_INVOKABLE void assign(const QVariantList& folders);
};

} // namespace tavelo::test
