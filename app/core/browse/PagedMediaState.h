#pragma once

#include "models/MediaListModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace tavelo {

// The states and events of a page that lists one catalogue list (a genre, a network) page by page,
// films or series.
struct PagedMediaInitial {};
struct PagedMediaLoading {};
struct PagedMediaLoaded {
    QString listId;   // what the repository asks by: a genre's number, a platform's name
    QString listName; // shown as the page title
    QString mediaType;
    QList<MediaListModel> items; // every page so far, in order
    int currentPage = 1;         // the last page fetched
    bool hasMore = false;        // the last page fetched was not empty
    bool isLoadingMore = false;

    // Identifier, name and media type always stay.
    PagedMediaLoaded copyWith(bool loadingMore,
                              std::optional<QList<MediaListModel>> newItems = std::nullopt,
                              std::optional<int> page = std::nullopt,
                              std::optional<bool> more = std::nullopt) const {
        PagedMediaLoaded next = *this;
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
struct PagedMediaError {
    QString message;
};

using PagedMediaState =
    std::variant<PagedMediaInitial, PagedMediaLoading, PagedMediaLoaded, PagedMediaError>;

struct PagedMediaFetchInitial {
    QString listId;
    QString listName;
};
struct PagedMediaTypeChanged {
    QString mediaType; // "movie" or "tv"
};
struct PagedMediaLoadMore {};

using PagedMediaEvent =
    std::variant<PagedMediaFetchInitial, PagedMediaTypeChanged, PagedMediaLoadMore>;

} // namespace tavelo
