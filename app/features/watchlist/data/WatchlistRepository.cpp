/*
 * Keeps the watchlist in a local box, with each title's JSON stored under its id.
 * toggleWatchlist() writes, isInWatchlist() looks up a single key, and fetchWatchlist() reads
 * everything back and sorts it. All three catch storage exceptions and log them, so callers see a
 * plain default instead of an error.
 */
#include "watchlist/data/WatchlistRepository.h"

#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(lcWatchlistRepository, "tavelo.library.WatchlistRepository")
} // namespace

namespace tavelo {

namespace {
// Popularity for ordering; a NaN ranks lowest so the order stays well defined.
double rank(const MediaListModel& media) {
    const double p = media.popularity();
    return std::isnan(p) ? -std::numeric_limits<double>::infinity() : p;
}
} // namespace

Box& WatchlistRepository::box() {
    // Opened without a cipher on first use; stays open for the run.
    return Boxes::openPlain(BoxNames::watchlist);
}

// A failed lookup counts as not listed, which a caller cannot tell from a real absence.
bool WatchlistRepository::isInWatchlist(int id) const {
    try {
        return box().containsKey(id);
    } catch (const std::exception& e) {
        qCWarning(lcWatchlistRepository).noquote() << "Error checking watchlist:" << e.what();
        return false;
    }
}

// The same id serves for the test, the removal and the insertion, so a title is stored at most
// once and a second call undoes the first. After a failure only the log tells that nothing was
// toggled.
void WatchlistRepository::toggleWatchlist(const MediaListModel& media) {
    try {
        Box& watchlist = box();
        if (watchlist.containsKey(media.id())) {
            watchlist.remove(media.id());
            qCDebug(lcWatchlistRepository).noquote() << "Removed from watchlist ID:" << media.id();
        } else {
            watchlist.put(media.id(), media.toJson().toJsonObject());
            qCDebug(lcWatchlistRepository).noquote() << "Added to watchlist ID:" << media.id();
        }
    } catch (const std::exception& e) {
        qCWarning(lcWatchlistRepository).noquote() << "Error toggling watchlist:" << e.what();
    }
}

QList<MediaListModel> WatchlistRepository::fetchWatchlist() const {
    try {
        QList<MediaListModel> items = cache_.readAll(box());
        // Highest popularity comes first: 7.5, NaN and 9.1 end up as 9.1, 7.5, NaN. The comparison
        // needs rank(), because a raw NaN would break the strict ordering std::stable_sort
        // requires. Titles of equal rank keep the order in which they were read.
        std::stable_sort(
            items.begin(), items.end(),
            [](const MediaListModel& a, const MediaListModel& b) { return rank(a) > rank(b); });
        return items;
    } catch (const std::exception& e) {
        qCWarning(lcWatchlistRepository).noquote() << "Error fetching watchlist:" << e.what();
        return {};
    }
}

} // namespace tavelo
