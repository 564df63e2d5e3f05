// A stored entry: any body either fails with JsonReadError or reads, writes and reads back equal.
#include "FuzzSupport.h"
#include "models/MediaListModel.h"

#include <QJsonDocument>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const MediaListModel m =
            MediaListModel::fromJson(JsonReader::parse(fuzz::bytes(data, size)));
        (void)m.rating();
        (void)m.year();
        (void)m.posterUrl();
        (void)m.backdropUrl();
        // The entry goes through JSON text and not just an object in memory, so the comparison
        // below also covers what printing and parsing do to its values.
        const QByteArray written = m.toJson().toJson();
        const QJsonDocument doc = QJsonDocument::fromJson(written);
        fuzz::check(doc.isObject(), "written entry is a JSON object");
        const MediaListModel back = MediaListModel::fromJson(doc.object());
        const auto& a = m.fields();
        const auto& b = back.fields();
        // The tuples hold references and compare in order, so a new field has to be added at the
        // same place in both lists. The watch time is left out because it has its own rule below.
        fuzz::check(std::tie(a.adult, a.backdropPath, a.id, a.title, a.originalLanguage,
                             a.originalTitle, a.overview, a.posterPath, a.mediaType, a.genreIds,
                             a.popularity, a.releaseDate, a.voteAverage, a.voteCount, a.progress,
                             a.lastPositionMs, a.seasonNumber, a.episodeNumber) ==
                        std::tie(b.adult, b.backdropPath, b.id, b.title, b.originalLanguage,
                                 b.originalTitle, b.overview, b.posterPath, b.mediaType, b.genreIds,
                                 b.popularity, b.releaseDate, b.voteAverage, b.voteCount,
                                 b.progress, b.lastPositionMs, b.seasonNumber, b.episodeNumber),
                    "entry reads back equal");
        // Presence is compared first: with a time in a and none in b the check fails before b's is
        // dereferenced. An invalid time only has to come back present, whatever its value; a valid
        // one must be equal.
        fuzz::check(a.lastWatchedAt.has_value() == b.lastWatchedAt.has_value() &&
                        (!a.lastWatchedAt || !a.lastWatchedAt->isValid() ||
                         *a.lastWatchedAt == *b.lastWatchedAt),
                    "watch time reads back equal");
    } catch (const JsonReadError&) {
    }
    return 0;
}
