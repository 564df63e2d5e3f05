/*
 * Turns page requests and season choices into a sequence of states, from which the getters behind
 * the QML properties are computed. Events are routed by handle to a coroutine, which emits a
 * loading state, awaits the repository and emits the result. The coroutines share request_: a
 * details request takes a new number, and code resuming after an await compares its own number
 * with the latest before it emits. The page entry has to be set before requestIfInitial or reload,
 * because both read the id and type from it.
 */
#include "media_details/presentation/MediaDetailsBloc.h"

#include "foundation/Logging.h"
#include "media_details/data/MediaDetailsRepository.h"

#include <qcoro/qcorotask.h>

namespace {
Q_LOGGING_CATEGORY(lcMediaDetailsBloc, "tavelo.services.MediaDetailsBloc")
} // namespace

namespace tavelo {

namespace {

// Wraps the values one by one in QVariant, keeping their order, because the list properties are
// declared as QVariantList.
template <typename T> QVariantList toVariants(const QList<T>& values) {
    QVariantList out;
    out.reserve(values.size());
    for (const T& value : values)
        out.append(QVariant::fromValue(value));
    return out;
}

template <typename Record> QList<int> genreIdsOf(const Record& record) {
    QList<int> ids;
    for (const MediaGenre& genre : record.genres())
        ids.append(genre.id);
    return ids;
}

// The nullopt for an empty cast matters: first() on an empty QList is not allowed.
template <typename Record> std::optional<int> firstCastId(const Record& record) {
    if (record.cast().isEmpty())
        return std::nullopt;
    return record.cast().first().id;
}

// Cuts the first "Exception: " out of the message, so "Exception: No network" is shown as "No
// network". The 11 is the length of that marker, including the trailing space, and must change
// with it.
QString errorText(const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    const qsizetype at = text.indexOf(QLatin1StringView("Exception: "));
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

} // namespace

MediaDetailsBloc::MediaDetailsBloc(MediaDetailsRepository& repository, ViewReporter reportView,
                                   QObject* parent)
    : Bloc(MediaDetailsInitial{}, parent)
    , repository_(repository)
    , reportView_(std::move(reportView)) {
    connect(this, &BlocBase::stateChanged, this, &MediaDetailsBloc::displayChanged);
    // display() is computed from both the state and the page entry, so a change of either has to
    // announce it.
    connect(this, &MediaDetailsBloc::pageModelChanged, this, &MediaDetailsBloc::displayChanged);
}

int MediaDetailsBloc::seriesId() const {
    const auto* loaded = std::get_if<SeriesDetailsLoaded>(&state());
    return loaded ? loaded->series.id() : 0;
}

int MediaDetailsBloc::selectedSeason() const {
    const auto* loaded = std::get_if<SeriesDetailsLoaded>(&state());
    return loaded ? loaded->selectedSeason : 1;
}

bool MediaDetailsBloc::isLoadingEpisodes() const {
    const auto* loaded = std::get_if<SeriesDetailsLoaded>(&state());
    return loaded && loaded->isLoadingEpisodes;
}

QVariantList MediaDetailsBloc::episodes() const {
    const auto* loaded = std::get_if<SeriesDetailsLoaded>(&state());
    return loaded ? toVariants(loaded->episodes) : QVariantList{};
}

// Films and series both carry similar titles, so both alternatives are tried; the other states
// give an empty list.
QVariantList MediaDetailsBloc::similars() const {
    if (const auto* movie = std::get_if<MovieDetailsLoaded>(&state()))
        return toVariants(movie->similars);
    if (const auto* series = std::get_if<SeriesDetailsLoaded>(&state()))
        return toVariants(series->similars);
    return {};
}

// Storing an entry refreshes the display but requests nothing. The signal is sent even when the
// new entry equals the old one.
void MediaDetailsBloc::setPageModel(const MediaListModel& model) {
    pageModel_ = model;
    Q_EMIT pageModelChanged();
}

void MediaDetailsBloc::requestIfInitial() {
    if (status().isInitial())
        requestDetails(pageModel_.id(), pageModel_.mediaType());
}

// Seasons are taken in record order, not sorted: numbers 0, 2, 1 start on 2, and 0, 1, 2 start on
// 1.
int MediaDetailsBloc::startingSeason(const SeriesDetailsModel& series) {
    const QList<SeriesSeason>& seasons = series.seasons();
    for (const SeriesSeason& season : seasons)
        if (season.seasonNumber > 0)
            return season.seasonNumber;
    // A series whose only season is "Specials" starts there; one without seasons on season 1.
    return seasons.isEmpty() ? 1 : seasons.first().seasonNumber;
}

// Not a coroutine itself: it hands on the task of the chosen handler. The last line relies on the
// variant having just two alternatives, since std::get throws for another one, so a new event type
// needs its own branch here.
QCoro::Task<> MediaDetailsBloc::handle(MediaDetailsEvent event) {
    if (auto* requested = std::get_if<MediaDetailsRequested>(&event))
        return onMediaDetailsRequested(std::move(*requested));
    return onMediaSeasonSelected(std::get<MediaSeasonSelected>(event));
}

// The event is taken by value because it has to outlive the suspensions below; a reference could
// dangle by then.
QCoro::Task<> MediaDetailsBloc::onMediaDetailsRequested(MediaDetailsRequested event) {
    // Taking the number first makes loads that are still waiting outdated before the new loading
    // state appears.
    const quint64 request = ++request_;
    emitState(MediaDetailsLoading{});
    // An empty std::function throws when called, hence the test. An exception from the reporter is
    // logged and swallowed so that the load goes on.
    if (reportView_) {
        try {
            reportView_(event.id, event.type);
        } catch (const std::exception& e) {
            qCDebug(lcMediaDetailsBloc) << "media_view not sent:" << e.what();
        }
    }
    if (event.type == MediaListModel::kMovie)
        co_await loadMovie(event.id, request);
    else if (event.type == MediaListModel::kTv)
        co_await loadSeries(event.id, request);
    else
        emitState(MediaDetailsError{QStringLiteral("Unsupported media type: ") + event.type});
}

// Emits twice on success: first the film with an empty similar row, so the page can be shown
// early, then the same film with the row filled.
QCoro::Task<> MediaDetailsBloc::loadMovie(int id, quint64 request) {
    auto guard = alive();
    try {
        const MovieDetailsModel movie = co_await repository_.getMovieDetails(id);
        // The guard is tested before request_, because request_ is a member and may not be read
        // once the bloc is gone. The same order is kept after the other awaits.
        if (!guard || request != request_)
            co_return;
        emitState(MovieDetailsLoaded{movie, {}});

        QList<MediaListModel> similars = co_await repository_.getSimilars(
            id, genreIdsOf(movie), firstCastId(movie), MediaListModel::kMovie);
        if (!guard || request != request_)
            co_return;
        // The page is already usable; only a still-current film record takes the row.
        const auto* current = std::get_if<MovieDetailsLoaded>(&state());
        if (current && current->movie.id() == movie.id())
            emitState(current->copyWith(std::move(similars)));
    } catch (const std::exception& e) {
        // An outdated load stays silent, so its failure can't replace the state of a newer
        // request.
        if (guard && request == request_)
            emitState(MediaDetailsError{errorText(e)});
    }
}

QCoro::Task<> MediaDetailsBloc::loadSeries(int id, quint64 request) {
    auto guard = alive();
    try {
        const SeriesDetailsModel series = co_await repository_.getSeriesDetails(id);
        if (!guard || request != request_)
            co_return;
        const int season = startingSeason(series);
        // The series is shown at once with its starting season selected, no episodes yet and the
        // episodes marked as loading.
        emitState(SeriesDetailsLoaded{series, season, {}, true, {}});

        // Episodes and similar titles travel together.
        auto episodesTask = repository_.getSeasonEpisodes(season, id);
        auto similarsTask = repository_.getSimilars(id, genreIdsOf(series), firstCastId(series),
                                                    MediaListModel::kTv);
        // Both calls were made before this first await, so neither waits for the other's result to
        // be asked for. One check after the pair is enough, since nothing of the bloc is touched
        // between the two awaits.
        QList<EpisodeModel> episodes = co_await std::move(episodesTask);
        QList<MediaListModel> similars = co_await std::move(similarsTask);
        if (!guard || request != request_)
            co_return;
        emitState(
            SeriesDetailsLoaded{series, season, std::move(episodes), false, std::move(similars)});
    } catch (const std::exception& e) {
        if (guard && request == request_)
            emitState(MediaDetailsError{errorText(e)});
    }
}

QCoro::Task<> MediaDetailsBloc::onMediaSeasonSelected(MediaSeasonSelected event) {
    // A season can only be switched on a loaded series; in the other states the event is dropped.
    const auto* seen = std::get_if<SeriesDetailsLoaded>(&state());
    if (!seen)
        co_return;
    auto guard = alive();
    // Reads the number without raising it: a season choice doesn't outdate a running load, but a
    // later details request outdates this choice.
    const quint64 request = request_;
    // The new season is highlighted at once, while copyWith without a list keeps the previous
    // episodes until the fetch is done.
    emitState(seen->copyWith(true, event.seasonNumber));

    QList<EpisodeModel> episodes =
        co_await repository_.getSeasonEpisodes(event.seasonNumber, event.seriesId);
    if (!guard || request != request_)
        co_return;
    // Built on the state as it is now, so similar titles that arrived meanwhile stay.
    const auto* current = std::get_if<SeriesDetailsLoaded>(&state());
    // The state is looked up again because the earlier pointer may refer to a state that has been
    // replaced during the await.
    if (current)
        emitState(current->copyWith(false, event.seasonNumber, std::move(episodes)));
}

} // namespace tavelo
