/*
 * Builds the values of a title page from two inputs, the entry the page was opened with and the
 * current state. The entry's values are filled in first, then those of a loaded film or series
 * replace them where they are present. Last comes the entry for actions, which is either the
 * page's own or one assembled from the merged values, so that step has to follow the merge.
 * Nothing is kept between calls.
 */
#include "media_details/presentation/MediaDetailsDisplay.h"

namespace tavelo {

namespace {

// Fixed notation with one digit, so 8 gives "8.0" and 7.84 gives "7.8".
QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// Fields shared by both records, taken from whichever is loaded.
struct RecordValues {
    QString title;
    QString posterUrl;
    QString backdropUrl;
    double voteAverage = 0.0;
    QString date;
    QString runtimeText;
    QString overview;
    QStringList genreNames;
    QVariantList seasons;
    QVariantList cast;
};

template <typename Cast> QVariantList castValues(const QList<Cast>& cast) {
    QVariantList out;
    out.reserve(cast.size());
    for (const Cast& member : cast)
        out.append(QVariant::fromValue(member));
    return out;
}

// Brings the film and series records to one shape so that the merge is written once. States
// without a record give nullopt, and the page then keeps the entry's values.
std::optional<RecordValues> recordValues(const MediaDetailsState& state) {
    if (const auto* loaded = std::get_if<MovieDetailsLoaded>(&state)) {
        const MovieDetailsModel& m = loaded->movie;
        // The values are matched to the fields by position. Many neighbours are strings, so a
        // swapped pair would still compile; keep this list and the series one below in step with
        // the struct.
        return RecordValues{m.title().value_or(QString()),
                            m.posterUrl(),
                            m.backdropUrl(),
                            m.voteAverage(),
                            m.releaseDate().value_or(QString()),
                            m.formattedRuntime(),
                            m.overview(),
                            m.genreNames(),
                            {},
                            castValues(m.cast())};
    }
    if (const auto* loaded = std::get_if<SeriesDetailsLoaded>(&state)) {
        const SeriesDetailsModel& s = loaded->series;
        QVariantList seasons;
        // Seasons numbered 0 or lower are left out, and the rest stay in record order.
        for (const SeriesSeason& season : s.seasons())
            if (season.seasonNumber > 0)
                seasons.append(QVariant::fromValue(season));
        return RecordValues{s.name().value_or(QString()),
                            s.posterUrl(),
                            s.backdropUrl(),
                            s.voteAverage(),
                            s.firstAirDate().value_or(QString()),
                            s.seasonsLabel(),
                            s.overview(),
                            s.genreNames(),
                            seasons,
                            castValues(s.cast())};
    }
    return std::nullopt;
}

} // namespace

// All four conditions must hold, so an entry that happens to have this title but also a poster, a
// backdrop or an overview still counts as a real one.
bool MediaDetailsDisplay::isPlaceholder(const MediaListModel& page) {
    return page.title() == kPlaceholderTitle && !page.posterPath() && !page.backdropPath() &&
           page.overview().isEmpty();
}

MediaDetailsDisplay MediaDetailsDisplay::from(const MediaDetailsState& state,
                                              const MediaListModel& page) {
    MediaDetailsDisplay d;
    d.title = page.title().value_or(QString());
    d.posterUrl = page.posterUrl().value_or(QString());
    d.backdropUrl = page.backdropUrl().value_or(QString());
    d.ratingText = page.rating();
    d.year = page.year();
    d.synopsis = page.overview();
    d.isSeries = page.mediaType() == MediaListModel::kTv;

    if (const std::optional<RecordValues> r = recordValues(state)) {
        // Empty strings in the record mean there is nothing better, so the entry's value stays.
        if (!r->title.isEmpty())
            d.title = r->title;
        if (!r->posterUrl.isEmpty())
            d.posterUrl = r->posterUrl;
        if (!r->backdropUrl.isEmpty())
            d.backdropUrl = r->backdropUrl;
        // A vote of 0 doesn't replace the rating text the entry came with.
        if (r->voteAverage > 0)
            d.ratingText = oneDecimal(r->voteAverage);
        // The first four characters are the year: "2019-05-01" gives "2019". A shorter or missing
        // date keeps the entry's year.
        if (r->date.size() >= 4)
            d.year = r->date.left(4);
        // Set without a test, because nothing was filled in from the entry that could be lost; the
        // genres, seasons and cast below are the same.
        d.runtimeText = r->runtimeText;
        if (!r->overview.isEmpty())
            d.synopsis = r->overview;
        d.genreNames = r->genreNames;
        d.seasons = r->seasons;
        d.cast = r->cast;
    }
    // No record is available while loading, so the title tested here is the page entry's own.
    d.showSkeleton = std::holds_alternative<MediaDetailsLoading>(state) && d.title.isEmpty();

    // A handed-over entry is used as it is; the route's stand-in would store "Loading..." in the
    // history and the watchlist, so it is rebuilt from what the page shows, like an untitled one.
    if (!page.title().value_or(QString()).isEmpty() && !isPlaceholder(page)) {
        d.playModel = page;
    } else {
        MediaListModel::Fields f;
        f.id = page.id();
        f.mediaType = page.mediaType();
        // Title, poster and backdrop are set only when there is text, so that a missing value
        // stays unset instead of becoming an empty string.
        if (!d.title.isEmpty())
            f.title = d.title;
        f.overview = d.synopsis;
        if (!d.posterUrl.isEmpty())
            f.posterPath = d.posterUrl;
        if (!d.backdropUrl.isEmpty())
            f.backdropPath = d.backdropUrl;
        bool ok = false;
        // Reads the number back from the shown text: "7.8" gives 7.8, while text that is no number
        // gives 0.0.
        const double rating = d.ratingText.toDouble(&ok);
        f.voteAverage = ok ? rating : 0.0;
        d.playModel = MediaListModel(std::move(f));
    }
    return d;
}

} // namespace tavelo
