#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "home/presentation/HomeState.h"
#include "models/MediaListItemModel.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>

namespace tavelo {

class HomeRepository;

// The home page's controller, one for the application root: the four catalogue rows, the genre
// filter over them (in memory, no request) and the "continue watching" titles from the watch
// history. The root sends HomeLoadRequested right after building it; every home form reads the
// same instance and sends HomeUpdateContinueWatchingRequested whenever the library changes.
//
// Each row is its own list model, updated row by row: a fresh "continue watching" touches only
// that model, and a genre choice only the rows it changes.
//
//     QML:  homeBloc.status.loaded; ListView { model: homeBloc.trending }; homeBloc.selectGenre(28)
//     C++:  bloc.add(HomeGenreSelected{28});
class HomeBloc : public Bloc<HomeState, HomeEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the home controller")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    Q_PROPERTY(tavelo::MediaListItemModel* trending READ trending CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* indiaTopMovies READ indiaTopMovies CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* popularMovies READ popularMovies CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* popularSeries READ popularSeries CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* continueWatching READ continueWatching CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* heroItems READ heroItems CONSTANT)
    Q_PROPERTY(QVariant selectedGenreId READ selectedGenreId NOTIFY stateChanged)
    Q_PROPERTY(QVariantList genres READ genres CONSTANT)
public:
    // The watch history, most recently watched first (LibraryRepository::fetchLibraryItems).
    using WatchHistoryReader = std::function<QCoro::Task<QList<MediaListModel>>()>;

    static constexpr double kMinProgressExclusive = 0.01;
    static constexpr double kMaxProgressExclusive = 0.95;
    static constexpr int kContinueWatchingLimit = 10;
    static constexpr int kHeroLimit = 5;
    static inline const QString kGenericError =
        QStringLiteral("Something went wrong. Please try again.");

    HomeBloc(HomeRepository& repository, WatchHistoryReader history, QObject* parent = nullptr);

    // The error's message is what the desktop home shows.
    LoadStatus status() const;
    // The shown rows; empty unless loaded.
    MediaListItemModel* trending() { return &trending_; }
    MediaListItemModel* indiaTopMovies() { return &indiaTopMovies_; }
    MediaListItemModel* popularMovies() { return &popularMovies_; }
    MediaListItemModel* popularSeries() { return &popularSeries_; }
    MediaListItemModel* continueWatching() { return &continueWatching_; }
    // The first five of the unfiltered "India's Top Movies" row: the genre filter never changes
    // the hero.
    MediaListItemModel* heroItems() { return &heroItems_; }
    QVariant selectedGenreId() const;
    QVariantList genres() const;

    Q_INVOKABLE void load() { add(HomeLoadRequested{}); }
    Q_INVOKABLE void refresh() { add(HomeRefreshRequested{}); }
    // An integer id, or null/undefined for "All".
    Q_INVOKABLE void selectGenre(const QVariant& genreId);
    Q_INVOKABLE void updateContinueWatching() { add(HomeUpdateContinueWatchingRequested{}); }
    // "S2 E5" for an episode (1 for a number not recorded), "Movie" for a film.
    Q_INVOKABLE static QString episodeLabel(const tavelo::MediaListModel& item);

    // The entries of `history` in progress (strictly between 0.01 and 0.95), in order, at most
    // ten.
    static QList<MediaListModel> continueWatchingFrom(const QList<MediaListModel>& history);
    // Every shown row narrowed to the titles of `genreId` (with the series counterparts of Action
    // and Sci-Fi), drawn from the unfiltered rows; no id restores the unfiltered rows.
    static HomeLoaded applyGenreFilter(const HomeLoaded& state, std::optional<int> genreId);
    // The text after "Exception: " of a home failure; a generic text for anything else.
    static QString getErrorMessage(const std::exception& error);

protected:
    QCoro::Task<> handle(HomeEvent event) override;

private:
    QCoro::Task<> onHomeLoadRequested();
    QCoro::Task<> onHomeRefreshRequested();
    void onHomeGenreSelected(const HomeGenreSelected& event);
    QCoro::Task<> onUpdateContinueWatching();
    // Fetches the rows and the history; throws what the rows throw.
    QCoro::Task<HomeLoaded> fetchFresh();
    // Throws what the reader throws.
    QCoro::Task<QList<MediaListModel>> readContinueWatching();
    // Brings the row models to the new state; a row that did not change emits nothing.
    void updateRows();
    void onStateReplaced() override { updateRows(); }

    HomeRepository& repository_;
    WatchHistoryReader history_;

    MediaListItemModel trending_{this};
    MediaListItemModel indiaTopMovies_{this};
    MediaListItemModel popularMovies_{this};
    MediaListItemModel popularSeries_{this};
    MediaListItemModel continueWatching_{this};
    MediaListItemModel heroItems_{this};
};

} // namespace tavelo
