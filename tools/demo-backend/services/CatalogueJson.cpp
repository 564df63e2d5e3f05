/*
 * Turns catalogue records into the JSON bodies the demo server answers with. Small helpers build
 * the pieces that several shapes share, such as a cast member, a genre list or an episode, and the
 * CatalogueJson methods join them into list entries, details, seasons and people. No state passes
 * between calls: all input comes from the const arguments, and ids are resolved through the
 * CatalogueData handed in. listItem is the common base that known_for lists and combined credits
 * embed or extend. page cuts an array that is already filtered and sorted, so it has to run last.
 */
#include "CatalogueJson.h"

#include <algorithm>

namespace demo {

namespace {

// Keeps the key in the object with a JSON null when there is no value, so clients can rely on the
// key being there. A present but empty string stays a string.
QJsonValue orNull(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// An invalid QDate stands for "no date" and becomes null; a valid one is written year first, for
// example "2021-09-17".
QJsonValue dateOrNull(const QDate& date) {
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

QJsonArray intArray(const QList<int>& values) {
    QJsonArray out;
    for (const int v : values)
        out.append(v);
    return out;
}

// The person pointer is read without a check, so credit.personId has to belong to a person in
// data. A missing department is filled in as "Acting" here, whereas personListItem and person
// leave the key out.
QJsonObject castMember(const CatalogueData& data, const CatalogueCredit& credit, bool series) {
    const CataloguePerson* p = data.person(credit.personId);
    QJsonObject o{{"adult", false},
                  {"gender", p->gender},
                  {"id", p->id},
                  {"known_for_department", p->department.value_or(QStringLiteral("Acting"))},
                  {"name", p->name},
                  {"original_name", p->name},
                  {"popularity", p->popularity},
                  {"profile_path", orNull(p->profilePath)},
                  {"character", credit.character},
                  {"credit_id", credit.creditId},
                  {"order", credit.order}};
    // Only films carry cast_id. It is derived from the billing order, which starts the ids at 1
    // when order starts at 0: order 0 gives cast_id 1, order 4 gives 5.
    if (!series)
        o.insert("cast_id", credit.order + 1);
    return o;
}

// Needs a resolvable personId, like castMember. The credit's own department is fixed to
// "Directing" whatever the job says; known_for_department describes the person instead and falls
// back to the same word.
QJsonObject crewMember(const CatalogueData& data, const CatalogueCredit& credit) {
    const CataloguePerson* p = data.person(credit.personId);
    return {{"adult", false},
            {"gender", p->gender},
            {"id", p->id},
            {"known_for_department", p->department.value_or(QStringLiteral("Directing"))},
            {"name", p->name},
            {"original_name", p->name},
            {"popularity", p->popularity},
            {"profile_path", orNull(p->profilePath)},
            {"credit_id", credit.creditId},
            {"department", QStringLiteral("Directing")},
            {"job", credit.job}};
}

// Details carry id and name pairs, while list entries carry bare ids. The lookup takes the series
// flag along with the id, so the ids must come from the same title as the flag.
QJsonArray genres(const CatalogueData& data, const CatalogueTitle& t) {
    QJsonArray out;
    for (const int id : t.genreIds)
        out.append(QJsonObject{{"id", id}, {"name", data.genreName(id, t.series)}});
    return out;
}

// Each id in t.companyIds must resolve, because the company is read straight away. The origin
// country is the same for all companies and isn't taken from the record.
QJsonArray companies(const CatalogueData& data, const CatalogueTitle& t) {
    QJsonArray out;
    for (const int id : t.companyIds) {
        const CatalogueCompany* c = data.company(id);
        out.append(QJsonObject{{"id", c->id},
                               {"logo_path", orNull(c->logoPath)},
                               {"name", c->name},
                               {"origin_country", QStringLiteral("IN")}});
    }
    return out;
}

// The name table is built once, on the first call. A country code without a row still produces an
// entry, but with an empty name, so a title from a new country needs a row here as well.
QJsonArray countries(const CatalogueTitle& t) {
    static const QHash<QString, QString> names{
        {QStringLiteral("IN"), QStringLiteral("India")},
        {QStringLiteral("KR"), QStringLiteral("South Korea")},
        {QStringLiteral("ES"), QStringLiteral("Spain")}};
    return {QJsonObject{{"iso_3166_1", t.country}, {"name", names.value(t.country)}}};
}

// A title has one language, so the array holds a single entry; its three names all come from the
// language record that t.language selects.
QJsonArray spokenLanguages(const CatalogueData& data, const CatalogueTitle& t) {
    const CatalogueLanguage& l = data.language(t.language);
    return {QJsonObject{{"english_name", l.english}, {"iso_639_1", l.iso}, {"name", l.native}}};
}

// Shared by the last and next episode in seriesDetails and by each episode in season, so a key
// added here shows up in all of these places. show is needed only for show_id, as the episode
// itself doesn't supply it.
QJsonObject episodeSummary(const CatalogueTitle& show, const CatalogueEpisode& e) {
    return {{"id", e.id},
            {"name", e.name},
            {"overview", e.overview},
            {"vote_average", e.voteAverage},
            {"vote_count", e.voteCount},
            {"air_date", dateOrNull(e.airDate)},
            {"episode_number", e.number},
            {"episode_type", e.episodeType},
            {"production_code", e.productionCode},
            {"runtime", e.runtime ? QJsonValue(*e.runtime) : QJsonValue(QJsonValue::Null)},
            {"season_number", e.seasonNumber},
            {"show_id", show.id},
            {"still_path", orNull(e.stillPath)}};
}

} // namespace

QJsonObject CatalogueJson::listItem(const CatalogueData& data, const CatalogueTitle& t,
                                    bool withMediaType) {
    // The catalogue isn't needed here, since genres go out as ids and no person or company is
    // resolved.
    Q_UNUSED(data);
    QJsonObject o{{"adult", false},
                  {"backdrop_path", orNull(t.backdropPath)},
                  {"genre_ids", intArray(t.genreIds)},
                  {"id", t.id},
                  {"original_language", t.language},
                  {"overview", t.overview},
                  {"popularity", t.popularity},
                  {"poster_path", orNull(t.posterPath)},
                  {"vote_average", t.voteAverage},
                  {"vote_count", t.voteCount}};
    // Films and series use different keys for the same fields: the title is "title" for a film but
    // "name" for a series, and the date is "release_date" or "first_air_date". Code that reads the
    // entry has to know the kind first.
    if (t.series) {
        o.insert("first_air_date", dateOrNull(t.date));
        o.insert("name", t.title);
        o.insert("original_name", t.originalTitle);
        o.insert("origin_country", QJsonArray{t.country});
    } else {
        o.insert("original_title", t.originalTitle);
        o.insert("release_date", dateOrNull(t.date));
        o.insert("title", t.title);
        o.insert("video", false);
    }
    // Wanted where films and series share one list, because the entry otherwise has no explicit
    // field that tells them apart.
    if (withMediaType)
        o.insert("media_type", t.series ? QStringLiteral("tv") : QStringLiteral("movie"));
    return o;
}

// Builds the person entry with up to three titles in known_for, picked by popularity. With credits
// of popularity 12, 80, 35 and 50 it lists 80, 50 and 35; someone with no credits gets an empty
// array. media_type is always set, and the person search removes it again.
QJsonObject CatalogueJson::personListItem(const CatalogueData& data, const CataloguePerson& p) {
    QJsonArray knownFor;
    QList<CatalogueData::PersonCredit> credits = data.creditsOf(p.id);
    // Sorts a local list, so the catalogue keeps its order. The stable sort leaves equally popular
    // titles in the order creditsOf gave them, which keeps the choice of three repeatable.
    std::stable_sort(credits.begin(), credits.end(), [](const auto& a, const auto& b) {
        return a.title->popularity > b.title->popularity;
    });
    for (qsizetype i = 0; i < credits.size() && knownFor.size() < 3; ++i)
        knownFor.append(listItem(data, *credits[i].title, true));
    QJsonObject o{{"adult", false},
                  {"gender", p.gender},
                  {"id", p.id},
                  {"media_type", QStringLiteral("person")},
                  {"name", p.name},
                  {"original_name", p.name},
                  {"popularity", p.popularity},
                  {"profile_path", orNull(p.profilePath)},
                  {"known_for", knownFor}};
    // Without a department the key is absent rather than null, unlike the profile path above.
    if (p.department)
        o.insert("known_for_department", *p.department);
    return o;
}

// The body of a stand-alone credits answer, with the title's id at the top level. The details
// methods reuse it and strip that id.
QJsonObject CatalogueJson::credits(const CatalogueData& data, const CatalogueTitle& t) {
    QJsonArray cast;
    for (const CatalogueCredit& c : t.cast)
        cast.append(castMember(data, c, t.series));
    QJsonArray crew;
    for (const CatalogueCredit& c : t.crew)
        crew.append(crewMember(data, c));
    return {{"cast", cast}, {"crew", crew}, {"id", t.id}};
}

// Film counterpart of seriesDetails. Fields the catalogue doesn't supply, such as the collection
// and imdb_id, are still sent as null so that the shape stays complete.
QJsonObject CatalogueJson::movieDetails(const CatalogueData& data, const CatalogueTitle& t,
                                        bool withCredits) {
    QJsonObject o{{"adult", false},
                  {"backdrop_path", orNull(t.backdropPath)},
                  {"belongs_to_collection", QJsonValue(QJsonValue::Null)},
                  {"budget", t.budget},
                  {"genres", genres(data, t)},
                  {"homepage", QString()},
                  {"id", t.id},
                  {"imdb_id", QJsonValue(QJsonValue::Null)},
                  {"origin_country", QJsonArray{t.country}},
                  {"original_language", t.language},
                  {"original_title", t.originalTitle},
                  {"overview", t.overview},
                  {"popularity", t.popularity},
                  {"poster_path", orNull(t.posterPath)},
                  {"production_companies", companies(data, t)},
                  {"production_countries", countries(t)},
                  {"release_date", dateOrNull(t.date)},
                  {"revenue", t.revenue},
                  {"runtime", t.runtime},
                  {"spoken_languages", spokenLanguages(data, t)},
                  {"status", t.status},
                  {"tagline", t.tagline},
                  {"title", t.title},
                  {"video", false},
                  {"vote_average", t.voteAverage},
                  {"vote_count", t.voteCount}};
    if (withCredits) {
        QJsonObject c = credits(data, t);
        // The enclosing object already has the id, so the nested block goes without it.
        c.remove("id");
        o.insert("credits", c);
    }
    return o;
}

// Gathers the totals and the last and next episode in one walk over the seasons, then builds the
// object from them. The walk compares dates with data.today(), so the result moves with the
// catalogue's day, not directly with the system clock.
QJsonObject CatalogueJson::seriesDetails(const CatalogueData& data, const CatalogueTitle& t,
                                         bool withCredits) {
    const QDate today = data.today();
    // Both point into t.seasons and are used before the method returns; they stay null when no
    // episode qualifies, which turns the matching fields into null.
    const CatalogueEpisode* last = nullptr;
    const CatalogueEpisode* next = nullptr;
    int episodes = 0;
    int seasonsCount = 0;
    QJsonArray seasons;
    for (const CatalogueSeason& s : t.seasons) {
        // Season 0 is listed in the seasons array but left out of the totals and of the last and
        // next episode. Seasons 0, 1 and 2 with 3, 8 and 10 episodes give three entries,
        // number_of_seasons 2 and number_of_episodes 18.
        if (s.number > 0) {
            ++seasonsCount;
            episodes += int(s.episodes.size());
            for (const CatalogueEpisode& e : s.episodes) {
                // last is overwritten by each aired episode and next keeps the first one still to
                // come, so both depend on seasons and episodes being stored in air order. With
                // episodes on days 3, 10, 17 and 24 and today on day 10, last is day 10 and next
                // is day 17.
                if (e.airDate <= today)
                    last = &e;
                else if (!next)
                    next = &e;
            }
        }
        seasons.append(QJsonObject{{"air_date", dateOrNull(s.airDate())},
                                   {"episode_count", int(s.episodes.size())},
                                   {"id", s.id},
                                   {"name", s.name},
                                   {"overview", s.overview},
                                   {"poster_path", orNull(s.posterPath)},
                                   {"season_number", s.number},
                                   {"vote_average", s.voteAverage}});
    }
    QJsonArray createdBy;
    // As with cast and crew, each creator's personId has to resolve to a person.
    for (const CatalogueCredit& c : t.createdBy) {
        const CataloguePerson* p = data.person(c.personId);
        createdBy.append(QJsonObject{{"id", p->id},
                                     {"credit_id", c.creditId},
                                     {"name", p->name},
                                     {"original_name", p->name},
                                     {"gender", p->gender},
                                     {"profile_path", orNull(p->profilePath)}});
    }
    QJsonArray networks;
    for (const int id : t.networkIds)
        networks.append(QJsonObject{{"id", id},
                                    {"logo_path", orNull(data.networkLogo(id))},
                                    {"name", data.networkName(id)},
                                    {"origin_country", QStringLiteral("IN")}});
    // Two fields are derived here: in_production is false only for the exact status "Ended", and
    // last_air_date repeats the date of the last aired episode.
    QJsonObject o{
        {"adult", false},
        {"backdrop_path", orNull(t.backdropPath)},
        {"created_by", createdBy},
        {"episode_run_time", intArray(t.episodeRunTime)},
        {"first_air_date", dateOrNull(t.date)},
        {"genres", genres(data, t)},
        {"homepage", QString()},
        {"id", t.id},
        {"in_production", t.status != QStringLiteral("Ended")},
        {"languages", QJsonArray{t.language}},
        {"last_air_date", last ? dateOrNull(last->airDate) : QJsonValue(QJsonValue::Null)},
        {"last_episode_to_air",
         last ? QJsonValue(episodeSummary(t, *last)) : QJsonValue(QJsonValue::Null)},
        {"name", t.title},
        {"next_episode_to_air",
         next ? QJsonValue(episodeSummary(t, *next)) : QJsonValue(QJsonValue::Null)},
        {"networks", networks},
        {"number_of_episodes", episodes},
        {"number_of_seasons", seasonsCount},
        {"origin_country", QJsonArray{t.country}},
        {"original_language", t.language},
        {"original_name", t.originalTitle},
        {"overview", t.overview},
        {"popularity", t.popularity},
        {"poster_path", orNull(t.posterPath)},
        {"production_companies", companies(data, t)},
        {"production_countries", countries(t)},
        {"seasons", seasons},
        {"spoken_languages", spokenLanguages(data, t)},
        {"status", t.status},
        {"tagline", t.tagline},
        {"type", t.type},
        {"vote_average", t.voteAverage},
        {"vote_count", t.voteCount}};
    if (withCredits) {
        QJsonObject c = credits(data, t);
        c.remove("id");
        o.insert("credits", c);
    }
    return o;
}

// Lists the season's episodes in stored order, with the show's crew repeated on each one, because
// crew is read from the title and not from the episode. guest_stars is an empty array, so clients
// can loop over it without a null check.
QJsonObject CatalogueJson::season(const CatalogueData& data, const CatalogueTitle& show,
                                  const CatalogueSeason& s) {
    QJsonArray episodes;
    for (const CatalogueEpisode& e : s.episodes) {
        QJsonObject o = episodeSummary(show, e);
        QJsonArray crew;
        for (const CatalogueCredit& c : show.crew)
            crew.append(crewMember(data, c));
        o.insert("crew", crew);
        o.insert("guest_stars", QJsonArray());
        episodes.append(o);
    }
    return {{"_id", s.objectId},
            {"air_date", dateOrNull(s.airDate())},
            {"episodes", episodes},
            {"id", s.id},
            {"name", s.name},
            {"overview", s.overview},
            {"poster_path", orNull(s.posterPath)},
            {"season_number", s.number},
            {"vote_average", s.voteAverage}};
}

// Puts every credit that creditsOf returns under cast, in that order, and leaves crew empty. Each
// entry is a normal list entry with media_type, extended by the role.
QJsonObject CatalogueJson::combinedCredits(const CatalogueData& data, const CataloguePerson& p) {
    QJsonArray cast;
    for (const CatalogueData::PersonCredit& pc : data.creditsOf(p.id)) {
        QJsonObject o = listItem(data, *pc.title, true);
        o.insert("character", pc.credit.character);
        o.insert("credit_id", pc.credit.creditId);
        if (pc.title->series) {
            int count = 0;
            // Skips season 0, as seriesDetails does, so this matches number_of_episodes for the
            // same show. It counts the show's episodes, not a number stored with the credit.
            for (const CatalogueSeason& s : pc.title->seasons)
                count += s.number > 0 ? int(s.episodes.size()) : 0;
            o.insert("episode_count", count);
        } else {
            o.insert("order", pc.credit.order);
        }
        cast.append(o);
    }
    return {{"cast", cast}, {"crew", QJsonArray()}, {"id", p.id}};
}

// Birthday is passed through as optional text, so it isn't reformatted the way title dates are.
QJsonObject CatalogueJson::person(const CatalogueData& data, const CataloguePerson& p,
                                  bool withCombinedCredits) {
    QJsonObject o{{"adult", false},
                  {"also_known_as", QJsonArray()},
                  {"biography", p.biography},
                  {"birthday", orNull(p.birthday)},
                  {"deathday", QJsonValue(QJsonValue::Null)},
                  {"gender", p.gender},
                  {"homepage", QJsonValue(QJsonValue::Null)},
                  {"id", p.id},
                  {"imdb_id", QJsonValue(QJsonValue::Null)},
                  {"name", p.name},
                  {"place_of_birth", orNull(p.placeOfBirth)},
                  {"popularity", p.popularity},
                  {"profile_path", orNull(p.profilePath)}};
    if (p.department)
        o.insert("known_for_department", *p.department);
    if (withCombinedCredits) {
        QJsonObject c = combinedCredits(data, p);
        // The person's id is already in the outer object.
        c.remove("id");
        o.insert("combined_credits", c);
    }
    return o;
}

// page counts from 1 and must be at least 1, or the start index turns negative; the queries check
// this before calling. A page past the end gives empty results but still the true totals.
QJsonObject CatalogueJson::page(const QJsonArray& all, int page) {
    const int total = int(all.size());
    // Rounds up: 45 records give (45 + 19) / 20 = 3 pages. An empty list still reports one page.
    const int totalPages = std::max(1, (total + kPageSize - 1) / kPageSize);
    QJsonArray results;
    // For 45 records, page 3 covers indexes 40 to 44; the smaller of the two bounds stops the last
    // page at the end of the array.
    for (int i = (page - 1) * kPageSize; i < std::min(total, page * kPageSize); ++i)
        results.append(all.at(i));
    return {{"page", page},
            {"results", results},
            {"total_pages", total == 0 ? 1 : totalPages},
            {"total_results", total}};
}

// statusCode is the number inside the body, not the HTTP status, which the caller sets separately.
// Code 34 and any code without its own case share the "not found" text, and the number is passed
// through unchanged.
QJsonObject CatalogueJson::error(int statusCode) {
    QString message;
    switch (statusCode) {
    case 6:
        message = QStringLiteral("Invalid id: The pre-requisite id is invalid or not found.");
        break;
    case 22:
        message = QStringLiteral("Invalid page: Pages start at 1 and max at 500. They are "
                                 "expected to be an integer.");
        break;
    default:
        message = QStringLiteral("The resource you requested could not be found.");
        break;
    }
    return {{"success", false}, {"status_code", statusCode}, {"status_message", message}};
}

} // namespace demo
