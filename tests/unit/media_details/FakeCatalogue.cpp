/*
 * Stands in for the catalogue server in the title-page tests. Tests register rules, hand the
 * coroutine from fetch() to a repository and later check the log of requested URLs; the builders
 * below supply the JSON bodies. Rules are tried in the order they were added, so a narrow fragment
 * must come before a broader one that fits the same URL. The coroutine works on the object's
 * current rules and log, so the script can change between requests and the object must outlive
 * them.
 */
#include "FakeCatalogue.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace tavelo::test {

MediaDetailsRepository::JsonFetch FakeCatalogue::fetch() {
    return [this](QString url) -> QCoro::Task<QJsonValue> {
        requested.append(url);
        for (const Rule& rule : rules) {
            if (!url.contains(rule.fragment))
                continue;
            // Copied because the coroutine sleeps next. Clearing or extending the rules meanwhile
            // would leave a reference dangling.
            const Rule chosen = rule;
            // A rule without delay still goes through the timer, so the answer arrives after the
            // caller has returned and the loading state can be observed.
            if (chosen.delay.count() > 0)
                co_await QCoro::sleepFor(chosen.delay);
            else
                co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (chosen.fails)
                throw std::runtime_error("BadStatus: HTTP 500");
            co_return chosen.body;
        }
        // A URL without a rule fails and names itself in the error. Where the repository swallows
        // errors, this shows only as an empty list.
        throw std::runtime_error("Connection: no answer for " + url.toStdString());
    };
}

namespace {

QJsonArray genresJson(const QList<int>& ids) {
    QJsonArray out;
    for (const int id : ids)
        out.append(QJsonObject{{"id", id}, {"name", QStringLiteral("Genre %1").arg(id)}});
    return out;
}

// An empty list of ids gives an empty cast array, not an absent key.
QJsonObject creditsJson(const QList<int>& castIds) {
    QJsonArray cast;
    for (const int id : castIds)
        cast.append(QJsonObject{{"id", id},
                                {"name", QStringLiteral("Actor %1").arg(id)},
                                {"character", QStringLiteral("Role %1").arg(id)}});
    return QJsonObject{{"cast", cast}};
}

} // namespace

QJsonObject movieJson(int id, const QString& title, QList<int> genres, QList<int> castIds) {
    return QJsonObject{{"id", id},
                       {"title", title},
                       {"overview", "A film."},
                       {"release_date", "2023-04-01"},
                       {"runtime", 135},
                       {"vote_average", 7.25},
                       {"poster_path", "/p.jpg"},
                       {"genres", genresJson(genres)},
                       {"credits", creditsJson(castIds)}};
}

QJsonObject seriesJson(int id, const QString& name, QList<int> seasonNumbers, QList<int> castIds) {
    QJsonArray seasons;
    // Season 0 becomes "Specials". It counts towards number_of_seasons below, so {0, 1, 2} reports
    // 3.
    for (const int n : seasonNumbers)
        seasons.append(QJsonObject{
            {"id", 900 + n},
            {"name", n == 0 ? QStringLiteral("Specials") : QStringLiteral("Season %1").arg(n)},
            {"season_number", n},
            {"episode_count", 3}});
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"first_air_date", "2021-01-05"},
                       {"number_of_seasons", int(seasonNumbers.size())},
                       {"genres", genresJson({18, 80})},
                       {"seasons", seasons},
                       {"credits", creditsJson(castIds)}};
}

// Episode ids combine season and number: season 2, episode 1 is 201. They stay distinct for up to
// 99 episodes a season.
QJsonObject seasonJson(int season, int episodes) {
    QJsonArray list;
    for (int e = 1; e <= episodes; ++e)
        list.append(QJsonObject{{"id", season * 100 + e},
                                {"name", QStringLiteral("S%1 E%2").arg(season).arg(e)},
                                {"episode_number", e},
                                {"season_number", season},
                                {"runtime", 42}});
    return QJsonObject{{"season_number", season}, {"episodes", list}};
}

QJsonObject resultsJson(QList<int> ids) {
    QJsonArray results;
    // The entries carry no media type, so a type seen on a similar title was set by the
    // repository.
    for (const int id : ids)
        results.append(QJsonObject{{"id", id}, {"title", QStringLiteral("Similar %1").arg(id)}});
    return QJsonObject{{"page", 1}, {"results", results}};
}

} // namespace tavelo::test
