/*
 * Defines the states a title page can be in, as a variant that holds exactly one of them at a
 * time. The loaded states are changed by copying: copyWith returns a new value and leaves the
 * current one as it was.
 */
#pragma once

#include "models/EpisodeModel.h"
#include "models/MediaListModel.h"
#include "models/MovieDetailsModel.h"
#include "models/SeriesDetailsModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace tavelo {

struct MediaDetailsInitial {};

struct MediaDetailsLoading {};

struct MovieDetailsLoaded {
    MovieDetailsModel movie;
    QList<MediaListModel> similars;

    MovieDetailsLoaded copyWith(QList<MediaListModel> newSimilars) const {
        return {movie, std::move(newSimilars)};
    }
};

// `episodes` belong to `selectedSeason` once `isLoadingEpisodes` is false; while loading they are
// still the previous season's.
struct SeriesDetailsLoaded {
    SeriesDetailsModel series;
    int selectedSeason = 1;
    QList<EpisodeModel> episodes;
    bool isLoadingEpisodes = false;
    QList<MediaListModel> similars;

    // Series and similar titles are carried over. Without newEpisodes the old list stays, whereas
    // an empty list that is passed in replaces it, so a season with no episodes clears the
    // previous ones.
    SeriesDetailsLoaded copyWith(bool loadingEpisodes, int season,
                                 std::optional<QList<EpisodeModel>> newEpisodes = {}) const {
        return {series, season, newEpisodes ? std::move(*newEpisodes) : episodes, loadingEpisodes,
                similars};
    }
};

struct MediaDetailsError {
    QString message;
};

using MediaDetailsState = std::variant<MediaDetailsInitial, MediaDetailsLoading, MovieDetailsLoaded,
                                       SeriesDetailsLoaded, MediaDetailsError>;

} // namespace tavelo
