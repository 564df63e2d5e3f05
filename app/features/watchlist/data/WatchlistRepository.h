#pragma once

#include "models/MediaListModel.h"
#include "storage/StoredMediaCache.h"

#include <QList>

namespace tavelo {

class Box;

// The watchlist in the plain `watchlist_box`, opened without a cipher on first use: one entry per
// title under its TMDB id as an integer key, the value the stored form of MediaListModel. The
// registry holds one instance; pages may make their own, all share the box. Nothing throws.
class WatchlistRepository {
public:
    // Whether the title is saved; false on any failure.
    bool isInWatchlist(int id) const;
    // Removes the title when it is saved, else saves `media`; a failure leaves the box unchanged.
    void toggleWatchlist(const MediaListModel& media);
    // Every saved title, most popular first; empty on any failure or a malformed entry.
    QList<MediaListModel> fetchWatchlist() const;

private:
    static Box& box();

    mutable StoredMediaCache cache_; // parsed entries, reused while unchanged
};

} // namespace tavelo
