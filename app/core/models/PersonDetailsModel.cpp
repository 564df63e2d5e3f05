/*
 * Builds a person's page from one JSON answer. The person's own values are read first, then
 * readCredits turns the combined credits into one list without duplicates, in the order of the
 * answer. That list feeds three others: the best rated titles, the films and the series, each
 * sorted after it is filled. The QML properties get these lists as variant lists.
 */
#include "models/PersonDetailsModel.h"

#include "models/DetailsFormat.h"
#include "network/ApiConstants.h"

#include <QSet>
#include <algorithm>

namespace tavelo {

namespace {

// One credit as a list entry; throws JsonReadError for a wrong-typed value.
MediaListModel creditEntry(const JsonReader& json) {
    // Just the exact text "tv" makes a series; an entry with another media type, or with none, is
    // read as a film. The choice also decides which keys hold the title and the date.
    const bool series = json.optText("media_type") == QStringLiteral("tv");
    MediaListModel::Fields f;
    f.id = json.integer("id");
    f.title = json.text(series ? JsonKey("name") : JsonKey("title"), QStringLiteral("Untitled"));
    f.posterPath = json.optText("poster_path");
    f.backdropPath = json.optText("backdrop_path");
    f.voteAverage = json.real("vote_average");
    f.releaseDate = json.optText(series ? JsonKey("first_air_date") : JsonKey("release_date"));
    f.overview = json.text("overview");
    f.mediaType = series ? MediaListModel::kTv : MediaListModel::kMovie;
    return MediaListModel(std::move(f));
}

QList<MediaListModel> readCredits(const JsonReader& json) {
    QList<MediaListModel> taken;
    const std::optional<JsonReader> combined = json.optObject("combined_credits");
    if (!combined)
        return taken;
    QSet<int> seen;
    const QJsonArray cast = combined->array("cast");
    taken.reserve(cast.size());
    for (const QJsonValue item : cast) {
        if (!item.isObject())
            continue;
        const JsonReader credit(item.toObject());
        if (!credit.has("poster_path") || !credit.has("id"))
            continue;
        try {
            MediaListModel entry = creditEntry(credit);
            // Ids alone decide, whatever the media type: the first occurrence wins.
            if (seen.contains(entry.id()))
                continue;
            // Recorded only once creditEntry has succeeded, so an unreadable credit does not block
            // a later readable one with the same id.
            seen.insert(entry.id());
            taken.append(std::move(entry));
        } catch (const JsonReadError&) {
            continue; // an unreadable credit is left out; the page still shows
        }
    }
    return taken;
}

} // namespace

PersonDetailsModel PersonDetailsModel::fromJson(const JsonReader& json) {
    Fields f;
    f.id = json.integer("id");
    f.name = json.text("name", QStringLiteral("Unknown"));
    f.biography = json.text("biography");
    // Without a path, or with an empty one, profileUrl stays "" instead of becoming an address
    // that names no image.
    if (const std::optional<QString> path = json.optText("profile_path"); path && !path->isEmpty())
        f.profileUrl = ApiConstants::imageUrl(QLatin1StringView("w500"), *path);
    f.birthday = json.text("birthday");
    f.placeOfBirth = json.text("place_of_birth");
    f.knownForDepartment = json.text("known_for_department", QStringLiteral("Acting"));

    // Kept unsorted: knownFor sorts its own copy, and the loop below still sees the order of the
    // answer.
    const QList<MediaListModel> credits = readCredits(json);
    f.knownFor = credits;
    // Being stable, the sort leaves equal ratings in the order of the answer: 7.1, 8.4, 7.1
    // becomes the second, the first, then the third.
    std::stable_sort(f.knownFor.begin(), f.knownFor.end(),
                     [](const MediaListModel& a, const MediaListModel& b) {
                         return a.voteAverage() > b.voteAverage();
                     });
    // Cutting after the sort keeps the best rated rather than the first listed. The size check
    // matters because resize would fill a shorter list with default entries.
    if (f.knownFor.size() > kMaxKnownFor)
        f.knownFor.resize(kMaxKnownFor);
    for (const MediaListModel& credit : credits) {
        if (credit.mediaType() == MediaListModel::kMovie)
            f.movieCredits.append(credit);
        else
            f.tvCredits.append(credit);
    }
    sortNewestFirst(f.movieCredits);
    sortNewestFirst(f.tvCredits);
    return PersonDetailsModel(std::move(f));
}

void PersonDetailsModel::sortNewestFirst(QList<MediaListModel>& credits) {
    std::stable_sort(
        credits.begin(), credits.end(), [](const MediaListModel& a, const MediaListModel& b) {
            // Comparing text gives date order as long as dates are written year first with padded
            // digits: "2024-03-01" is greater than "2023-12-31". A missing date becomes "", which
            // is less than every other text.
            return a.releaseDate().value_or(QString()) > b.releaseDate().value_or(QString());
        });
}

QVariantList PersonDetailsModel::knownForList() const {
    return details::toVariantList(f_.knownFor);
}

QVariantList PersonDetailsModel::movieCreditList() const {
    return details::toVariantList(f_.movieCredits);
}

QVariantList PersonDetailsModel::tvCreditList() const {
    return details::toVariantList(f_.tvCredits);
}

} // namespace tavelo
