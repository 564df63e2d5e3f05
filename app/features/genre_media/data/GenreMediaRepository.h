#pragma once

#include "browse/DiscoverPageRepository.h"

namespace tavelo {

// One page of a genre's titles, films or series, always fresh from the catalogue. Lives for the
// process (registry singleton).
//
//     const QList<MediaListModel> page = co_await repository.fetchMediaByGenre(28, 2, "movie");
class GenreMediaRepository : public DiscoverPageRepository {
public:
    using DiscoverPageRepository::DiscoverPageRepository;

    virtual QCoro::Task<QList<MediaListModel>> fetchMediaByGenre(int genreId, int page,
                                                                 QString mediaType);
};

} // namespace tavelo
