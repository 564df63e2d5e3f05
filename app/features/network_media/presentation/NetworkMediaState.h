#pragma once

#include "models/MediaListModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace tavelo {

struct NetworkMediaInitial {};
struct NetworkMediaLoading {};
struct NetworkMediaLoaded {
    QString networkId; // the platform's name
    QString networkName;
    QString mediaType;
    QList<MediaListModel> items; // every page so far, in order
    int currentPage = 1;         // the last page fetched
    bool hasMore = false;        // the last page fetched was not empty
    bool isLoadingMore = false;

    // Identifier, name and media type always stay.
    NetworkMediaLoaded copyWith(bool loadingMore,
                                std::optional<QList<MediaListModel>> newItems = std::nullopt,
                                std::optional<int> page = std::nullopt,
                                std::optional<bool> more = std::nullopt) const {
        NetworkMediaLoaded next = *this;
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
struct NetworkMediaError {
    QString message;
};

using NetworkMediaState =
    std::variant<NetworkMediaInitial, NetworkMediaLoading, NetworkMediaLoaded, NetworkMediaError>;

struct NetworkMediaFetchInitial {
    QString networkId; // the platform's name
    QString networkName;
};
struct NetworkMediaTypeChanged {
    QString mediaType; // "movie" or "tv"
};
struct NetworkMediaLoadMore {};

using NetworkMediaEvent =
    std::variant<NetworkMediaFetchInitial, NetworkMediaTypeChanged, NetworkMediaLoadMore>;

} // namespace tavelo
