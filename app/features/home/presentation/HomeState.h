#pragma once

#include "models/MediaListModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace tavelo {

struct HomeInitial {};
struct HomeLoading {};

// The home page's content. The four shown rows are filtered by the selected genre; the `all`
// rows are the same rows exactly as fetched and never change with the filter.
struct HomeLoaded {
    QList<MediaListModel> trending;
    QList<MediaListModel> indiaTopMovies;
    QList<MediaListModel> popularMovies;
    QList<MediaListModel> popularSeries;
    QList<MediaListModel> allTrending;
    QList<MediaListModel> allIndiaTopMovies;
    QList<MediaListModel> allPopularMovies;
    QList<MediaListModel> allPopularSeries;
    std::optional<int> selectedGenreId;
    QList<MediaListModel> continueWatching; // at most ten, most recently watched first

    // What copyWith replaces; anything left out stays. `resetGenre` clears the selected genre.
    struct Changes {
        std::optional<QList<MediaListModel>> trending = std::nullopt;
        std::optional<QList<MediaListModel>> indiaTopMovies = std::nullopt;
        std::optional<QList<MediaListModel>> popularMovies = std::nullopt;
        std::optional<QList<MediaListModel>> popularSeries = std::nullopt;
        std::optional<QList<MediaListModel>> continueWatching = std::nullopt;
        std::optional<int> selectedGenreId = std::nullopt;
        bool resetGenre = false;
    };
    HomeLoaded copyWith(Changes changes) const {
        HomeLoaded next = *this;
        if (changes.trending)
            next.trending = std::move(*changes.trending);
        if (changes.indiaTopMovies)
            next.indiaTopMovies = std::move(*changes.indiaTopMovies);
        if (changes.popularMovies)
            next.popularMovies = std::move(*changes.popularMovies);
        if (changes.popularSeries)
            next.popularSeries = std::move(*changes.popularSeries);
        if (changes.continueWatching)
            next.continueWatching = std::move(*changes.continueWatching);
        if (changes.resetGenre)
            next.selectedGenreId.reset();
        else if (changes.selectedGenreId)
            next.selectedGenreId = changes.selectedGenreId;
        return next;
    }
};

// `message` is what the desktop home shows.
struct HomeError {
    QString message;
};

using HomeState = std::variant<HomeInitial, HomeLoading, HomeLoaded, HomeError>;

struct HomeLoadRequested {};
struct HomeRefreshRequested {};
// No id selects "All".
struct HomeGenreSelected {
    std::optional<int> genreId;
};
struct HomeUpdateContinueWatchingRequested {};

using HomeEvent = std::variant<HomeLoadRequested, HomeRefreshRequested, HomeGenreSelected,
                               HomeUpdateContinueWatchingRequested>;

} // namespace tavelo
