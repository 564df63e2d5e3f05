// The list answers the catalogue's repositories filter themselves: the search (films, series and
// people with a picture, released by now), a discover page (titles with a poster), a home row
// (films and series only) and a series' episode counts per season. Each reads or fails with
// JsonReadError (a home row also with std::runtime_error), and keeps only what it promises.
#include "FuzzSupport.h"
#include "browse/DiscoverPageRepository.h"
#include "home/data/HomeRepository.h"
#include "models/SeasonEpisodeCounts.h"
#include "search/data/SearchRepository.h"

#include <QJsonDocument>
#include <climits>

using namespace tavelo;

namespace {

bool filmOrSeries(const MediaListModel& m) {
    return m.mediaType() == MediaListModel::kMovie || m.mediaType() == MediaListModel::kTv;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QDateTime now(QDate(2026, 12, 17), QTime(19, 0), Qt::UTC);
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytes(data, size));
    const QJsonValue body =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const qsizetype listed = body.toObject().value(QLatin1String("results")).toArray().size();
    try {
        const QList<MediaListModel> found = SearchRepository::keptResults(body, now);
        fuzz::check(found.size() <= listed, "search keeps a subset");
        for (const MediaListModel& m : found)
            fuzz::check(filmOrSeries(m) || m.mediaType() == MediaListModel::kPerson,
                        "search keeps films, series and people");
    } catch (const JsonReadError&) {
    }
    try {
        const QList<MediaListModel> posters =
            DiscoverPageRepository::postersOnly(body, MediaListModel::kTv);
        fuzz::check(posters.size() <= listed, "discover keeps a subset");
        for (const MediaListModel& m : posters)
            fuzz::check(m.posterPath().has_value(), "discover keeps titles with a poster");
    } catch (const JsonReadError&) {
    }
    try {
        for (const MediaListModel& m : HomeRepository::readRow(body, MediaListModel::kTv, true))
            fuzz::check(filmOrSeries(m), "a home row of films and series");
    } catch (const JsonReadError&) {
    } catch (const std::runtime_error&) {
    }
    if (const std::optional<QMap<int, int>> counts = SeasonEpisodeCounts::fromSeriesBody(body)) {
        for (auto it = counts->cbegin(); it != counts->cend(); ++it)
            fuzz::check(it.key() >= 1 && it.value() >= 1, "seasons and counts from 1");
        (void)SeasonEpisodeCounts::text(*counts);
    }
    return 0;
}
