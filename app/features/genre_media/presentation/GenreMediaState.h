#pragma once

#include "models/MediaListModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace tavelo {

struct GenreMediaInitial {};
struct GenreMediaLoading {};
struct GenreMediaLoaded {
    int genreId = 0;
    QString genreName;
    QString mediaType;
    QList<MediaListModel> items; // every page so far, in order
    int currentPage = 1;         // the last page fetched
    bool hasMore = false;        // the last page fetched was not empty
    bool isLoadingMore = false;

    // Identifier, name and media type always stay.
    GenreMediaLoaded copyWith(bool loadingMore,
                              std::optional<QList<MediaListModel>> newItems = std::nullopt,
                              std::optional<int> page = std::nullopt,
                              std::optional<bool> more = std::nullopt) const {
        GenreMediaLoaded next = *this;
        next.isLoadingMore = loadingMore;
        if (newItems)
            next.items = std::move(*newItems);
        if (page)
            next.currentPage = *page;
        if (more)
            next.hasMore = *more;
        return next;
    }
};
struct GenreMediaError {
    QString message;
};

using GenreMediaState =
    std::variant<GenreMediaInitial, GenreMediaLoading, GenreMediaLoaded, GenreMediaError>;

struct GenreMediaFetchInitial {
    int genreId = 0;
    QString genreName;
};
struct GenreMediaTypeChanged {
    QString mediaType; // "movie" or "tv"
};
struct GenreMediaLoadMore {};

using GenreMediaEvent =
    std::variant<GenreMediaFetchInitial, GenreMediaTypeChanged, GenreMediaLoadMore>;

} // namespace tavelo
