/*
 * Drives the home page: events become states, and updateRows copies each state into the row models
 * that the views read. A loaded state holds every catalogue row twice, complete and as shown, so a
 * genre choice is worked out in memory and can be undone without a request. Load and refresh share
 * fetchFresh, which needs the catalogue rows but tolerates an unreadable watch history. Work that
 * resumes after an await checks its guard and reads the state again, because other events may have
 * run in between.
 */
#include "home/presentation/HomeBloc.h"

#include "foundation/Logging.h"
#include "home/data/HomeFeedError.h"
#include "home/data/HomeRepository.h"
#include "models/GenreItem.h"

#include <QSet>

namespace {
Q_LOGGING_CATEGORY(lcHomeBloc, "tavelo.catalogue.HomeBloc")
} // namespace

namespace tavelo {

namespace {
// The series genres standing for the film genres Action and Sci-Fi.
constexpr int kAction = 28;
constexpr int kActionAdventureTv = 10759;
constexpr int kSciFi = 878;
constexpr int kSciFiFantasyTv = 10765;

// Keeps the row's order and adds a title once however many of its genres match. A title without
// genre ids never matches.
QList<MediaListModel> matching(const QList<MediaListModel>& row, const QSet<int>& accepted) {
    QList<MediaListModel> out;
    for (const MediaListModel& item : row) {
        const auto& ids = item.genreIds();
        if (std::any_of(ids.cbegin(), ids.cend(), [&](int id) { return accepted.contains(id); }))
            out.append(item);
    }
    return out;
}
} // namespace

HomeBloc::HomeBloc(HomeRepository& repository, WatchHistoryReader history, QObject* parent)
    : Bloc(HomeInitial{}, parent)
    , repository_(repository)
    , history_(std::move(history)) {}

LoadStatus HomeBloc::status() const {
    return LoadStatus::of<HomeInitial, HomeLoading, HomeError>(state());
}

QVariant HomeBloc::selectedGenreId() const {
    const auto* loaded = std::get_if<HomeLoaded>(&state());
    // No selection gives an invalid QVariant, which QML sees as undefined.
    return loaded && loaded->selectedGenreId ? QVariant(*loaded->selectedGenreId) : QVariant();
}

QVariantList HomeBloc::genres() const {
    QVariantList out;
    for (const GenreItem& genre : GenreItem::homeGenres())
        out.append(QVariant::fromValue(genre));
    return out;
}

void HomeBloc::selectGenre(const QVariant& genreId) {
    bool ok = false;
    const int id = genreId.toInt(&ok);
    // 28 selects genre 28, while undefined, null or text that is not a number gives no id and so
    // shows all titles.
    add(HomeGenreSelected{genreId.isValid() && !genreId.isNull() && ok ? std::optional<int>(id)
                                                                       : std::nullopt});
}

QString HomeBloc::episodeLabel(const MediaListModel& item) {
    if (item.mediaType() != MediaListModel::kTv)
        return QStringLiteral("Movie");
    // An episode with season 2 and no episode number reads "S2 E1".
    return QStringLiteral("S%1 E%2")
        .arg(item.seasonNumber().value_or(1))
        .arg(item.episodeNumber().value_or(1));
}

QList<MediaListModel> HomeBloc::continueWatchingFrom(const QList<MediaListModel>& history) {
    QList<MediaListModel> out;
    for (const MediaListModel& item : history) {
        if (out.size() == kContinueWatchingLimit)
            break;
        // Both bounds are exclusive: 0.01 and 0.95 are left out, 0.5 is kept. Entries left out do
        // not count towards the limit, so the scan goes on to older ones.
        if (item.progress() > kMinProgressExclusive && item.progress() < kMaxProgressExclusive)
            out.append(item);
    }
    return out;
}

HomeLoaded HomeBloc::applyGenreFilter(const HomeLoaded& state, std::optional<int> genreId) {
    // Both branches read the complete rows, never the shown ones. Choosing 878 after 28 therefore
    // filters everything afresh instead of narrowing the earlier result.
    if (!genreId) {
        return state.copyWith({.trending = state.allTrending,
                               .indiaTopMovies = state.allIndiaTopMovies,
                               .popularMovies = state.allPopularMovies,
                               .popularSeries = state.allPopularSeries,
                               .resetGenre = true});
    }
    // Films and series number some genres differently: 28 accepts 28 and 10759, 878 accepts 878
    // and 10765, and any other id only itself.
    QSet<int> accepted{*genreId};
    if (*genreId == kAction)
        accepted.insert(kActionAdventureTv);
    if (*genreId == kSciFi)
        accepted.insert(kSciFiFantasyTv);
    return state.copyWith({.trending = matching(state.allTrending, accepted),
                           .indiaTopMovies = matching(state.allIndiaTopMovies, accepted),
                           .popularMovies = matching(state.allPopularMovies, accepted),
                           .popularSeries = matching(state.allPopularSeries, accepted),
                           .selectedGenreId = genreId});
}

QString HomeBloc::getErrorMessage(const std::exception& error) {
    const QString text = QString::fromStdString(error.what());
    // "Exception: Failed to fetch popular movies" is shown as "Failed to fetch popular movies".
    // The test is on the text, not the type, so the prefix must stay the one HomeFeedError writes.
    if (text.startsWith(HomeFeedError::kPrefix))
        return text.mid(HomeFeedError::kPrefix.size());
    return kGenericError;
}

// A genre choice needs no request, so it is the one event handled by a plain call without an
// await.
QCoro::Task<> HomeBloc::handle(HomeEvent event) {
    if (std::holds_alternative<HomeLoadRequested>(event))
        co_await onHomeLoadRequested();
    else if (std::holds_alternative<HomeRefreshRequested>(event))
        co_await onHomeRefreshRequested();
    else if (const auto* genre = std::get_if<HomeGenreSelected>(&event))
        onHomeGenreSelected(*genre);
    else
        co_await onUpdateContinueWatching();
}

QCoro::Task<QList<MediaListModel>> HomeBloc::readContinueWatching() {
    QList<MediaListModel> history;
    // The reader may be an empty function; the list is then simply empty.
    if (history_)
        history = co_await history_();
    co_return continueWatchingFrom(history);
}

QCoro::Task<HomeLoaded> HomeBloc::fetchFresh() {
    auto guard = alive();
    // Outside the try below on purpose: a failure of the catalogue rows must reach the load or
    // refresh that asked for them.
    HomeData data = co_await repository_.getHomeData();
    // The controller is gone, so history_ must not be touched. The empty result is never shown, as
    // the callers check their own guard before using it.
    if (!guard)
        co_return HomeLoaded{};
    QList<MediaListModel> continueWatching;
    try {
        continueWatching = co_await readContinueWatching();
    } catch (const std::exception& e) {
        // A broken history never costs the user the catalogue rows.
        qCWarning(lcHomeBloc) << "Reading the watch history failed:" << e.what();
    }
    HomeLoaded loaded;
    // Shown and complete rows start out equal, so a fresh result carries no filter.
    loaded.trending = loaded.allTrending = std::move(data.trending);
    loaded.indiaTopMovies = loaded.allIndiaTopMovies = std::move(data.indiaTopMovies);
    loaded.popularMovies = loaded.allPopularMovies = std::move(data.popularMovies);
    loaded.popularSeries = loaded.allPopularSeries = std::move(data.popularSeries);
    loaded.continueWatching = std::move(continueWatching);
    co_return loaded;
}

QCoro::Task<> HomeBloc::onHomeLoadRequested() {
    auto guard = alive();
    // This empties the row models until the answer arrives; a refresh skips this step and leaves
    // the present rows on screen.
    emitState(HomeLoading{});
    try {
        HomeLoaded fresh = co_await fetchFresh();
        if (!guard)
            co_return;
        emitState(std::move(fresh));
    } catch (const std::exception& e) {
        qCWarning(lcHomeBloc) << "Loading the home page failed:" << e.what();
        if (guard)
            emitState(HomeError{getErrorMessage(e)});
    }
}

QCoro::Task<> HomeBloc::onHomeRefreshRequested() {
    auto guard = alive();
    try {
        HomeLoaded fresh = co_await fetchFresh();
        if (!guard)
            co_return;
        // The genre selected now, not when the refresh began.
        const auto* current = std::get_if<HomeLoaded>(&state());
        // The fresh result has no selection, so without this step a refresh would silently go back
        // to all genres.
        if (current && current->selectedGenreId)
            fresh = applyGenreFilter(fresh, current->selectedGenreId);
        emitState(std::move(fresh));
    } catch (const std::exception& e) {
        qCWarning(lcHomeBloc) << "Refreshing the home page failed:" << e.what();
        // A failed refresh replaces the rows on screen with the error.
        if (guard)
            emitState(HomeError{getErrorMessage(e)});
    }
}

void HomeBloc::onHomeGenreSelected(const HomeGenreSelected& event) {
    // A choice made before the rows have arrived is dropped, as there is nothing to filter yet.
    if (const auto* loaded = std::get_if<HomeLoaded>(&state()))
        emitState(applyGenreFilter(*loaded, event.genreId));
}

QCoro::Task<> HomeBloc::onUpdateContinueWatching() {
    // Without loaded rows there is nowhere to put the list, and a load reads the history itself.
    if (!std::holds_alternative<HomeLoaded>(state()))
        co_return;
    auto guard = alive();
    try {
        QList<MediaListModel> continueWatching = co_await readContinueWatching();
        if (!guard)
            co_return;
        // The state may have changed meanwhile: only a page still showing rows takes the list.
        if (const auto* loaded = std::get_if<HomeLoaded>(&state()))
            emitState(loaded->copyWith({.continueWatching = std::move(continueWatching)}));
    } catch (const std::exception& e) {
        // No state is emitted, so the previous list stays.
        qCWarning(lcHomeBloc) << "Reading the watch history failed:" << e.what();
    }
}

void HomeBloc::updateRows() {
    const auto* loaded = std::get_if<HomeLoaded>(&state());
    // Stands in for the rows in any state but the loaded one, so the models are emptied instead of
    // keeping old titles. As a named object it lets the reference below bind without copying the
    // loaded state.
    const HomeLoaded none;
    const HomeLoaded& rows = loaded ? *loaded : none;
    trending_.setItems(rows.trending);
    indiaTopMovies_.setItems(rows.indiaTopMovies);
    popularMovies_.setItems(rows.popularMovies);
    popularSeries_.setItems(rows.popularSeries);
    continueWatching_.setItems(rows.continueWatching);
    // A row shorter than the limit is taken whole: three titles give three hero items.
    heroItems_.setItems(rows.allIndiaTopMovies.mid(0, kHeroLimit));
}

} // namespace tavelo
