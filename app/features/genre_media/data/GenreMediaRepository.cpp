/*
 * Builds the discover address for one genre, media type and page, and passes it to the inherited
 * fetchPosterPage, logging the request first and any failure afterwards.
 */
#include "genre_media/data/GenreMediaRepository.h"

#include "foundation/Logging.h"
#include "network/ApiConstants.h"

namespace {
Q_LOGGING_CATEGORY(lcGenreMediaRepository, "tavelo.catalogue.GenreMediaRepository")
} // namespace

namespace tavelo {

QCoro::Task<QList<MediaListModel>> GenreMediaRepository::fetchMediaByGenre(int genreId, int page,
                                                                           QString mediaType) {
    const QString url = ApiConstants::discoverByGenre(genreId, page, mediaType);
    qCDebug(lcGenreMediaRepository).noquote()
        << "Fetching Genre Media | Genre ID: " + QString::number(genreId) +
               " | Type: " + mediaType + " | Page: " + QString::number(page) + " | URL: " + url;
    try {
        // Awaited here instead of handing the task back, so that a failed fetch is caught and
        // logged below.
        co_return co_await fetchPosterPage(url, mediaType);
    } catch (const std::exception& error) {
        qCDebug(lcGenreMediaRepository).noquote()
            << "Error fetching media for Genre ID: " + QString::number(genreId) << error.what();
        // Rethrown so that the caller does not take a failure for an empty page, which would mean
        // the end of the list.
        throw;
    }
}

} // namespace tavelo
