#pragma once

#include "models/MediaListModel.h"
#include "storage/StoredMediaCache.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

namespace tavelo {

class Box;

// The watch history in the encrypted `library_box`: one entry per title under its TMDB id as an
// integer key (a film and a series with the same id share it), the value the stored form of
// MediaListModel. One instance for the process. Nothing throws: a failure (box not open, store
// error, malformed entry) is logged and then does nothing or gives an empty list.
class LibraryRepository {
public:
    // `now` is the clock for last_watched_at and auto-delete (tests pin it).
    explicit LibraryRepository(std::function<QDateTime()> now = &QDateTime::currentDateTime);

    // Writes the whole entry of `media` under its id; nothing of an earlier entry survives.
    void saveProgress(const MediaListModel& media);
    // Updates progress, position and last_watched_at of an existing entry; a missing season or
    // episode keeps the stored one. Never creates an entry. Written without waiting for the disk
    // (it survives a crash of the app, not of the OS) until flushProgress() or any other write.
    void updateProgressById(int id, double progress, qint64 positionMs,
                            std::optional<int> seasonNumber = std::nullopt,
                            std::optional<int> episodeNumber = std::nullopt);
    // Brings the progress updates so far to the disk (player closed, app quitting).
    void flushProgress();
    // Every entry, most recently watched first; entries without a time come last.
    QList<MediaListModel> fetchLibraryItems();
    // The stored entry of this title as it is now (progress ticks included); none when missing
    // or unreadable.
    std::optional<MediaListModel> entryById(int id);
    void removeFromLibrary(int id);
    void clearLibrary();

    // Removes the entries last watched before `cutoff` (entries without a time stay); returns
    // how many went.
    int removeWatchedBefore(const QDateTime& cutoff);
    // Applies the user's "Auto-Delete Watch History" choice (settings_auto_delete in
    // settings_box): "After 30 Days" / "After 90 Days" remove entries older than that; "Never",
    // no choice or an unknown value removes nothing. Returns how many entries went.
    int applyAutoDelete();
    // The period of an auto-delete choice in days; nothing for "Never" or an unknown text.
    static std::optional<int> autoDeleteDays(const QString& choice);

private:
    static Box& box();

    std::function<QDateTime()> now_;
    StoredMediaCache cache_;
};

} // namespace tavelo
