#pragma once

#include "browse/DiscoverPageRepository.h"

namespace tavelo {

// One page of a streaming platform's titles, films or series, always fresh from the catalogue.
// Lives for the process (registry singleton).
//
//     const QList<MediaListModel> page =
//         co_await repository.fetchMediaByNetwork("Netflix", 2, "tv");
class NetworkMediaRepository : public DiscoverPageRepository {
public:
    using DiscoverPageRepository::DiscoverPageRepository;

    // `name` is the platform's name; its catalogue id depends on the type (a network for series,
    // a watch provider for films), and a name outside the platform table gives an empty id.
    virtual QCoro::Task<QList<MediaListModel>> fetchMediaByNetwork(QString name, int page,
                                                                   QString mediaType);
};

} // namespace tavelo
