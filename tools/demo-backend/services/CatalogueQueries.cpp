/*
 * Filters, scores and sorts the in-memory catalogue to answer discover, trending and search
 * requests. Each of the three checks the page number first and answers 400 if it is bad, then
 * collects matches, sorts them and hands the whole array to CatalogueJson::page. The cut comes
 * last, so the totals cover all matches and successive pages follow one order. Other parameters
 * don't cause an error: an id, number or date that can't be parsed is dropped. Nothing is kept
 * between calls.
 */
#include "CatalogueQueries.h"

#include "CatalogueJson.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace demo {

namespace {

// "a|b" = any of, "a,b" = all of.
struct IdFilter {
    QList<int> ids;
    bool all = false;
    bool active() const { return !ids.isEmpty(); }
    bool matches(const QList<int>& values) const {
        // An empty filter lets everything through. The check is needed because any_of over no ids
        // would be false and reject every title.
        if (ids.isEmpty())
            return true;
        const auto has = [&](int id) { return values.contains(id); };
        return all ? std::all_of(ids.begin(), ids.end(), has)
                   : std::any_of(ids.begin(), ids.end(), has);
    }
};

// Parses ids separated by either sign. "18,35" asks for both, "18|35" for either, and a mix of the
// two signs counts as "any of". Parts that aren't integers are skipped, so "18,x" filters on 18
// alone and "x" leaves an inactive filter.
IdFilter idFilter(const QString& text) {
    IdFilter f;
    f.all = text.contains(u',') && !text.contains(u'|');
    for (const QString& part :
         text.split(QRegularExpression(QStringLiteral("[|,]")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            f.ids.append(id);
    }
    return f;
}

// Both separators mean the same here: callers test whether the title's single country or language
// is in the list, so "all of" would make no sense.
QStringList textList(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("[|,]")), Qt::SkipEmptyParts);
}

// A missing page means 1. A value that is present but not an integer from 1 to 500, including an
// empty one, gives nullopt, which callers turn into invalidPage().
std::optional<int> pageOf(const CatalogueQueries::Params& params) {
    const QString text = params.value(QStringLiteral("page"), QStringLiteral("1"));
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok || page < 1 || page > 500)
        return std::nullopt;
    return page;
}

// Pairs HTTP status 400 with body code 22, the one for a bad page.
CatalogueQueries::Answer invalidPage() {
    return {400, CatalogueJson::error(22)};
}

// Missing and malformed dates both give nullopt, so the bound simply doesn't apply.
std::optional<QDate> dateParam(const CatalogueQueries::Params& params, const char* key) {
    const QDate date = QDate::fromString(params.value(QLatin1String(key)), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<double> numberParam(const CatalogueQueries::Params& params, const char* key) {
    bool ok = false;
    const double value = params.value(QLatin1String(key)).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QList<int> castIds(const CatalogueTitle& t) {
    QList<int> ids;
    for (const CatalogueCredit& c : t.cast)
        ids.append(c.personId);
    return ids;
}

// Case and accent insensitive form for search.
QString folded(const QString& text) {
    // Decomposition splits an accented letter into the base letter and a combining mark, so the
    // loop can drop the mark. "  Café   Noir " becomes "cafe noir", since simplified() also trims
    // and collapses spaces. Query and title must both go through here to compare equal.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toCaseFolded();
    return out.simplified();
}

using Less = std::function<bool(const CatalogueTitle*, const CatalogueTitle*)>;

// Builds a comparator from a text such as "vote_count.asc". Film and series field names are
// accepted for both kinds, and an unknown field sorts by popularity.
Less sortOrder(const QString& sortBy, bool series) {
    // Takes all but the last dot-separated part: "vote_average.desc" gives "vote_average". Without
    // a dot the field is empty, so the order falls back to popularity, descending.
    const QString field = sortBy.section(u'.', 0, -2);
    const bool ascending = sortBy.endsWith(QLatin1String(".asc"));
    std::function<QVariant(const CatalogueTitle*)> key;
    if (field == QLatin1String("vote_average"))
        key = [](const CatalogueTitle* t) { return QVariant(t->voteAverage); };
    else if (field == QLatin1String("vote_count"))
        key = [](const CatalogueTitle* t) { return QVariant(t->voteCount); };
    else if (field == QLatin1String("primary_release_date") ||
             field == QLatin1String("release_date") || field == QLatin1String("first_air_date"))
        key = [](const CatalogueTitle* t) { return QVariant(t->date.toJulianDay()); };
    else if (field == QLatin1String("title") || field == QLatin1String("name") ||
             field == QLatin1String("original_title") || field == QLatin1String("original_name"))
        key = [](const CatalogueTitle* t) { return QVariant(t->title.toLower()); };
    else
        key = [](const CatalogueTitle* t) { return QVariant(t->popularity); };
    Q_UNUSED(series);
    return [key, ascending](const CatalogueTitle* a, const CatalogueTitle* b) {
        const QVariant ka = key(a), kb = key(b);
        const auto order = QVariant::compare(ka, kb);
        // Equal keys are ordered by rising id in both directions, so titles don't move between
        // pages from one request to the next.
        if (order == QPartialOrdering::Equivalent)
            return a->id < b->id;
        return ascending ? order == QPartialOrdering::Less : order == QPartialOrdering::Greater;
    };
}

QJsonArray listItems(const CatalogueData& data, const QList<const CatalogueTitle*>& titles,
                     bool withMediaType) {
    QJsonArray out;
    for (const CatalogueTitle* t : titles)
        out.append(CatalogueJson::listItem(data, *t, withMediaType));
    return out;
}

} // namespace

// A title must pass every filter that is present; each check below skips it on the first failure.
// Sorting and paging follow once all hits are known.
CatalogueQueries::Answer CatalogueQueries::discover(const CatalogueData& data, const Params& p,
                                                    bool series) {
    const std::optional<int> page = pageOf(p);
    if (!page)
        return invalidPage();

    const QStringList countries = textList(p.value(QStringLiteral("with_origin_country")));
    const QStringList languages = textList(p.value(QStringLiteral("with_original_language")));
    const IdFilter genres = idFilter(p.value(QStringLiteral("with_genres")));
    const IdFilter withoutGenres = idFilter(p.value(QStringLiteral("without_genres")));
    const IdFilter companies = idFilter(p.value(QStringLiteral("with_companies")));
    const std::optional<double> minVotes = numberParam(p, "vote_count.gte");
    const std::optional<double> maxVotes = numberParam(p, "vote_count.lte");
    const std::optional<double> minRating = numberParam(p, "vote_average.gte");
    const std::optional<double> maxRating = numberParam(p, "vote_average.lte");
    const char* gteKey = series ? "first_air_date.gte" : "primary_release_date.gte";
    const char* lteKey = series ? "first_air_date.lte" : "primary_release_date.lte";
    std::optional<QDate> from = dateParam(p, gteKey);
    std::optional<QDate> to = dateParam(p, lteKey);
    // For films, release_date bounds fill in only where the primary_release_date bound is missing
    // or unreadable, each side on its own.
    if (!series) {
        from = from ? from : dateParam(p, "release_date.gte");
        to = to ? to : dateParam(p, "release_date.lte");
    }
    const QString yearKey =
        series ? QStringLiteral("first_air_date_year") : QStringLiteral("primary_release_year");
    // The specific year key wins over the plain "year". A missing or non-numeric value becomes 0,
    // which the loop takes as no year filter.
    const int year = p.value(yearKey, p.value(QStringLiteral("year"))).toInt();
    // Film-only filters; the series query has no cast or watch-provider filter of its own here.
    const IdFilter releaseTypes = idFilter(p.value(QStringLiteral("with_release_type")));
    const IdFilter cast = idFilter(p.value(QStringLiteral("with_cast")));
    const IdFilter providers = idFilter(p.value(QStringLiteral("with_watch_providers")));
    const QString region = p.value(QStringLiteral("watch_region"));
    const IdFilter networks = idFilter(p.value(QStringLiteral("with_networks")));

    // Holds addresses of catalogue titles, so the lists behind series() and movies() must stay in
    // place until the page is built.
    QList<const CatalogueTitle*> hits;
    for (const CatalogueTitle& t : series ? data.series() : data.movies()) {
        if (!countries.isEmpty() && !countries.contains(t.country))
            continue;
        if (!languages.isEmpty() && !languages.contains(t.language))
            continue;
        if (!genres.matches(t.genreIds))
            continue;
        // One shared genre is enough to exclude a title, whichever separator was used, so this
        // reads the ids directly instead of calling matches().
        if (withoutGenres.active() && std::any_of(t.genreIds.begin(), t.genreIds.end(), [&](int g) {
                return withoutGenres.ids.contains(g);
            }))
            continue;
        if (!companies.matches(t.companyIds))
            continue;
        // Bounds are inclusive: a minimum of 100 votes keeps a title with exactly 100.
        if ((minVotes && t.voteCount < *minVotes) || (maxVotes && t.voteCount > *maxVotes))
            continue;
        if ((minRating && t.voteAverage < *minRating) || (maxRating && t.voteAverage > *maxRating))
            continue;
        if ((from && t.date < *from) || (to && t.date > *to))
            continue;
        if (year > 0 && t.date.year() != year)
            continue;
        if (series) {
            if (!networks.matches(t.networkIds))
                continue;
        } else {
            if (releaseTypes.active() && !releaseTypes.matches(t.releaseTypes))
                continue;
            if (!cast.matches(castIds(t)))
                continue;
            // Watch providers are per region; the catalogue lists them for India only.
            if (providers.active() && ((!region.isEmpty() && region != QLatin1String("IN")) ||
                                       !providers.matches(t.providerIds)))
                continue;
        }
        hits.append(&t);
    }
    std::stable_sort(
        hits.begin(), hits.end(),
        sortOrder(p.value(QStringLiteral("sort_by"), QStringLiteral("popularity.desc")), series));
    return {200, CatalogueJson::page(listItems(data, hits, false), *page)};
}

// Ranks released titles or people by a score that shifts with the day or week. "all" covers films
// and series but not people, and an unknown media type gives an empty page.
CatalogueQueries::Answer CatalogueQueries::trending(const CatalogueData& data,
                                                    const QString& mediaType, const QString& window,
                                                    const Params& p, QDate today) {
    const std::optional<int> page = pageOf(p);
    if (!page)
        return invalidPage();
    // The day's (or week's) buzz: popularity scaled by a factor that changes with the window.
    const qint64 period =
        window == QLatin1String("week") ? today.toJulianDay() / 7 : today.toJulianDay();
    const auto score = [&](int id, double popularity) {
        // The hash of window, period and id picks a factor from 0.5 to 1.499, so repeated requests
        // in one period agree without stored scores. If h % 1000 is 250, the factor is 0.75 and a
        // popularity of 40 scores 30.
        const size_t h = qHash(QStringLiteral("%1:%2:%3").arg(window).arg(period).arg(id));
        return popularity * (0.5 + double(h % 1000) / 1000.0);
    };
    struct Entry {
        double score;
        QJsonObject item;
    };
    QList<Entry> entries;
    const bool all = mediaType == QLatin1String("all");
    for (const bool series : {false, true}) {
        if (!all && mediaType != (series ? QLatin1String("tv") : QLatin1String("movie")))
            continue;
        for (const CatalogueTitle& t : series ? data.series() : data.movies()) {
            // Titles dated after today are left out; search has no such check and does find them.
            if (t.date > today)
                continue;
            entries.append({score(t.id, t.popularity), CatalogueJson::listItem(data, t, true)});
        }
    }
    if (mediaType == QLatin1String("person")) {
        for (const CataloguePerson& person : data.people())
            entries.append(
                {score(person.id, person.popularity), CatalogueJson::personListItem(data, person)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    QJsonArray items;
    for (const Entry& e : entries)
        items.append(e.item);
    return {200, CatalogueJson::page(items, *page)};
}

// Matches the folded query anywhere in the title, original title or person's name, and ranks by
// popularity alone, not by how well the text fits.
CatalogueQueries::Answer CatalogueQueries::search(const CatalogueData& data, const QString& kind,
                                                  const Params& p) {
    const std::optional<int> page = pageOf(p);
    if (!page)
        return invalidPage();
    const QString query = folded(p.value(QStringLiteral("query")));
    struct Hit {
        double popularity;
        QJsonObject item;
    };
    QList<Hit> hits;
    // Every text contains the empty string, so without this check a blank query would return the
    // whole catalogue. It gives an empty page with status 200 instead.
    if (!query.isEmpty()) {
        const bool multi = kind == QLatin1String("multi");
        for (const bool series : {false, true}) {
            if (!multi && kind != (series ? QLatin1String("tv") : QLatin1String("movie")))
                continue;
            for (const CatalogueTitle& t : series ? data.series() : data.movies()) {
                if (folded(t.title).contains(query) || folded(t.originalTitle).contains(query))
                    hits.append({t.popularity, CatalogueJson::listItem(data, t, multi)});
            }
        }
        if (multi || kind == QLatin1String("person")) {
            for (const CataloguePerson& person : data.people()) {
                if (folded(person.name).contains(query)) {
                    QJsonObject item = CatalogueJson::personListItem(data, person);
                    // personListItem always sets media_type, but only mixed results should carry
                    // it, as with the titles above.
                    if (!multi)
                        item.remove(QStringLiteral("media_type"));
                    hits.append({person.popularity, item});
                }
            }
        }
    }
    // Equal popularity keeps the order of collection: films, then series, then people.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.popularity > b.popularity; });
    QJsonArray items;
    for (const Hit& h : hits)
        items.append(h.item);
    return {200, CatalogueJson::page(items, *page)};
}

} // namespace demo
