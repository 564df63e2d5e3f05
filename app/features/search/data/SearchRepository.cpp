/*
 * Turns a typed query into one filtered list by requesting two pages of the multi-search and
 * joining them. search picks the cache policy and starts both fetches; fetchPage sends one request
 * through fetch_, hands the JSON to keptResults and converts failures into an empty page.
 * keptResults drops entries that cannot be shown and maps people through personEntry, so callers
 * receive one model type. Requests and time both come in through the constructor, which lets the
 * same path run without a network or a real clock.
 */
#include "search/data/SearchRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "json/JsonReadError.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
Q_LOGGING_CATEGORY(lcSearchRepository, "tavelo.catalogue.SearchRepository")
} // namespace

namespace tavelo {

namespace {

// A release date that has come: a plain date counts from the start of its day, so a title out
// today is kept.
bool releasedBy(const QString& text, const QDateTime& now) {
    // With now at 09:00 on 1 May 2024, "2024-05-01" starts at 00:00 and is kept, while
    // "2024-05-02" is not. Text that is blank or unreadable as a date counts as unreleased.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QDate day = QDate::fromString(trimmed, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay() <= now;
    const QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    return moment.isValid() && moment <= now;
}

} // namespace

// The client is captured by reference, so it must outlive this repository and any search still
// running.
SearchRepository::SearchRepository(ApiClient& client, Clock now)
    : fetch_([&client](QString url, CacheOptions cache) {
        return client.get(url, ApiRequestOptions(std::move(cache)));
    })
    , now_(std::move(now)) {}

SearchRepository::SearchRepository(Fetch fetch, Clock now)
    : fetch_(std::move(fetch))
    , now_(std::move(now)) {}

// Squeezes a person into the fields of a title: the name becomes the title, the department the
// overview and the profile picture the poster.
MediaListModel SearchRepository::personEntry(const JsonReader& json) {
    MediaListModel::Fields fields;
    fields.id = json.integer("id");
    fields.mediaType = MediaListModel::kPerson;
    fields.title = json.text("name", QStringLiteral("Unknown"));
    fields.overview = json.text("known_for_department", QStringLiteral("Acting"));
    fields.posterPath = json.optText("profile_path");
    fields.popularity = json.real("popularity");
    return MediaListModel(std::move(fields));
}

QList<MediaListModel> SearchRepository::keptResults(const QJsonValue& body, const QDateTime& now) {
    if (!body.isObject())
        throw JsonReadError(QString(), QStringLiteral("a JSON object"));
    const JsonReader answer(body.toObject());
    QList<MediaListModel> kept;
    const QJsonArray results = answer.array("results");
    for (const QJsonValue& value : results) {
        // An entry that is no object rejects the whole page, unlike the entries below, which are
        // skipped one by one.
        if (!value.isObject())
            throw JsonReadError(QStringLiteral("results"),
                                QStringLiteral("a list of JSON objects"));
        const JsonReader entry(value.toObject());
        const QString type = entry.text("media_type");
        const bool person = type == MediaListModel::kPerson;
        if (!person && type != MediaListModel::kMovie && type != MediaListModel::kTv)
            continue;
        if (!entry.optText("poster_path") && !entry.optText("profile_path"))
            continue;
        if (!person) {
            // Films and series keep their date under different keys; people have none and skip
            // this test.
            const QString date = type == MediaListModel::kMovie ? entry.text("release_date")
                                                                : entry.text("first_air_date");
            if (!releasedBy(date, now))
                continue;
        }
        kept.append(person ? personEntry(entry) : MediaListModel::fromJson(entry));
    }
    return kept;
}

QCoro::Task<QList<MediaListModel>> SearchRepository::search(QString query) {
    // Length is judged after trimming: "up" has 2 characters and uses the shared cache policy,
    // "dune" has 4 and is not cached.
    if (query.trimmed().isEmpty())
        co_return QList<MediaListModel>{};
    // Longer queries are what people type out in full; their answers are not worth keeping.
    const CacheOptions cache = query.trimmed().size() > kMaxCachedQueryLength
                                   ? CacheOptions::noCache()
                                   : CacheOptions::global();
    // Both requests are on the wire before the first await.
    auto first = fetchPage(query, 1, cache);
    auto second = fetchPage(query, 2, cache);
    // Awaiting in page order keeps page 1 first even if page 2 answers sooner.
    QList<MediaListModel> found = co_await std::move(first);
    found.append(co_await std::move(second));
    co_return found;
}

QCoro::Task<QList<MediaListModel>> SearchRepository::fetchPage(QString query, int page,
                                                               CacheOptions cache) {
    try {
        const ApiResponse answer = co_await fetch_(ApiConstants::searchMulti(query, page), cache);
        // A success status other than 200, such as 204, also counts as an empty page.
        if (answer.statusCode() != 200 || answer.body().isEmpty())
            co_return QList<MediaListModel>{};
        co_return keptResults(answer.json(), now_ ? now_() : QDateTime::currentDateTime());
    } catch (const ApiError& error) {
        qCDebug(lcSearchRepository).noquote()
            << "DioException in Search for query: \"" + query + "\"" << error.message();
    } catch (const std::exception& error) {
        qCDebug(lcSearchRepository).noquote()
            << "Unexpected error in Search for query: \"" + query + "\"" << error.what();
    }
    co_return QList<MediaListModel>{};
}

} // namespace tavelo
