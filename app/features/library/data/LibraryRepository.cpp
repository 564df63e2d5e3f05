/*
 * Keeps the watch history as variant maps in one box, using MediaListModel's JSON form for whole
 * entries and editing single keys of the map for playback ticks. Each operation looks its box up
 * by name when called and catches exceptions at its own boundary, so callers get a log line and a
 * neutral result instead of a throw. Ticks are written relaxed and rely on flushProgress() to
 * settle them. Auto-delete reads the choice from the settings box, turns it into a cutoff and
 * hands that to removeWatchedBefore().
 */
#include "library/data/LibraryRepository.h"

#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "json/IsoDateTime.h"

#include <QJsonObject>
#include <algorithm>
#include <limits>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcLibraryRepository, "tavelo.library.LibraryRepository")
} // namespace

namespace tavelo {

namespace {
// Throws for a value that is not a map, where entryById() treats one as absent.
// removeWatchedBefore() counts on the exception to pass over such an entry.
MediaListModel readEntry(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap)
        throw JsonReadError(QString(), QStringLiteral("a history entry"));
    return MediaListModel::fromJson(QJsonObject::fromVariantMap(value.toMap()));
}
} // namespace

LibraryRepository::LibraryRepository(std::function<QDateTime()> now)
    : now_(std::move(now)) {}

Box& LibraryRepository::box() {
    return Boxes::box(BoxNames::library);
}

// Unlike a tick, this does not stamp the entry from now_: the watch time saved is whatever
// toJson() writes for `media`, and fetchLibraryItems() sorts by that.
void LibraryRepository::saveProgress(const MediaListModel& media) {
    try {
        box().put(media.id(), media.toJson().toJsonObject());
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error saving progress:" << e.what();
    }
}

void LibraryRepository::updateProgressById(int id, double progress, qint64 positionMs,
                                           std::optional<int> seasonNumber,
                                           std::optional<int> episodeNumber) {
    try {
        Box& history = box();
        const QVariant stored = history.get(id);
        // Ticks never create entries: the title may have been removed during playback.
        if (stored.typeId() != QMetaType::QVariantMap)
            return;
        // The stored map is edited directly rather than rebuilt through MediaListModel, so keys
        // not set below go back as they were.
        QVariantMap entry = stored.toMap();
        entry.insert(QStringLiteral("progress"), progress);
        entry.insert(QStringLiteral("last_position_ms"), positionMs);
        // The stamp also decides the title's place in fetchLibraryItems() and restarts its age for
        // auto-delete.
        entry.insert(QStringLiteral("last_watched_at"), IsoDateTime::format(now_()));
        if (seasonNumber)
            entry.insert(QStringLiteral("season_number"), *seasonNumber);
        if (episodeNumber)
            entry.insert(QStringLiteral("episode_number"), *episodeNumber);
        // Ticks come every few seconds while a video plays: they do not wait for the disk, and
        // flushProgress() settles the last one when the player closes.
        history.put(id, entry, Box::Durability::Relaxed);
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error updating progress:" << e.what();
    }
}

void LibraryRepository::flushProgress() {
    try {
        // A flush can come when the box is not open, for instance while the app quits. The check
        // makes that a quiet no-op instead of a logged failure.
        if (Boxes::isOpen(BoxNames::library))
            box().sync();
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error saving progress:" << e.what();
    }
}

std::optional<MediaListModel> LibraryRepository::entryById(int id) {
    try {
        const QVariant stored = box().get(id);
        // Anything but a map gives nothing without a log line; a map that fromJson() rejects is
        // logged below.
        if (stored.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        return MediaListModel::fromJson(QJsonObject::fromVariantMap(stored.toMap()));
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error reading an entry:" << e.what();
        return std::nullopt;
    }
}

QList<MediaListModel> LibraryRepository::fetchLibraryItems() {
    try {
        const QList<MediaListModel> unsorted = cache_.readAll(box());
        // Newest first; an undated entry counts as the earliest time. The times are turned into
        // numbers once, since comparing local date-times converts them on every comparison.
        std::vector<std::pair<qint64, qsizetype>> order;
        order.reserve(size_t(unsorted.size()));
        for (qsizetype i = 0; i < unsorted.size(); ++i) {
            const auto& watched = unsorted[i].lastWatchedAt();
            order.emplace_back(watched && watched->isValid() ? watched->toMSecsSinceEpoch()
                                                             : std::numeric_limits<qint64>::min(),
                               i);
        }
        // Each pair holds a time and an index into `unsorted`, so the sort moves small pairs and
        // not whole models. Times 100, none and 300 at indexes 0, 1 and 2 come out as indexes 2,
        // 0, 1. The sort is stable and compares strictly, so entries with equal times, undated
        // ones included, keep the order they were read in.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        QList<MediaListModel> items;
        items.reserve(unsorted.size());
        for (const auto& [time, index] : order)
            items.append(unsorted[index]);
        return items;
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error fetching library:" << e.what();
        return {};
    }
}

void LibraryRepository::removeFromLibrary(int id) {
    try {
        box().remove(id);
    } catch (const std::exception& e) {
        qCDebug(lcLibraryRepository).noquote() << "Error removing library item" << id << e.what();
    }
}

void LibraryRepository::clearLibrary() {
    try {
        box().clear();
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error clearing library:" << e.what();
    }
}

int LibraryRepository::removeWatchedBefore(const QDateTime& cutoff) {
    try {
        Box& history = box();
        // Keys are gathered first and removed in one call after the loop, so the box is not
        // changed while its entries are being read.
        QList<BoxKey> old;
        for (const BoxKey& key : history.keys()) {
            // An entry that cannot be read is left alone: its age is unknown.
            try {
                const std::optional<QDateTime> watched =
                    readEntry(history.get(key)).lastWatchedAt();
                // Strictly before: an entry watched exactly at the cutoff stays.
                if (watched && watched->isValid() && *watched < cutoff)
                    old.append(key);
            } catch (const std::exception&) {
            }
        }
        if (!old.isEmpty())
            history.removeAll(old);
        return int(old.size());
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote() << "Error removing old history:" << e.what();
        return 0;
    }
}

std::optional<int> LibraryRepository::autoDeleteDays(const QString& choice) {
    // The choice is matched against the exact text, case included, so these literals must stay
    // equal to what the settings store. A reworded option would count as unknown and delete
    // nothing.
    if (choice == QLatin1String("After 30 Days"))
        return 30;
    if (choice == QLatin1String("After 90 Days"))
        return 90;
    return std::nullopt;
}

int LibraryRepository::applyAutoDelete() {
    QString choice;
    try {
        // A stored value that is not a string leaves `choice` as it was constructed, and
        // autoDeleteDays() then finds no period.
        const QVariant stored = Boxes::box(BoxNames::settings).get("settings_auto_delete");
        if (stored.typeId() == QMetaType::QString)
            choice = stored.toString();
    } catch (const std::exception& e) {
        qCWarning(lcLibraryRepository).noquote()
            << "Cannot read the auto-delete choice:" << e.what();
        // When the choice cannot be read, history is kept rather than deleted on a guess.
        return 0;
    }
    const std::optional<int> days = autoDeleteDays(choice);
    if (!days)
        return 0;
    // With "After 30 Days" and a clock at day 100, 10:00, the cutoff is day 70, 10:00: an entry
    // from 09:59 that day goes, one from 10:00 stays.
    const int removed = removeWatchedBefore(now_().addDays(-*days));
    if (removed > 0)
        qCInfo(lcLibraryRepository).noquote()
            << "Auto-delete removed" << removed << "history entries older than" << *days << "days";
    return removed;
}

} // namespace tavelo
