/*
 * Turns a platform's name into its catalogue id, builds the address of one page of its films or
 * series and fetches that page through the base class.
 */
#include "network_media/data/NetworkMediaRepository.h"

#include "foundation/Logging.h"
#include "network/ApiConstants.h"

namespace {
Q_LOGGING_CATEGORY(lcNetworkMediaRepository, "tavelo.catalogue.NetworkMediaRepository")
} // namespace

namespace tavelo {

QCoro::Task<QList<MediaListModel>>
NetworkMediaRepository::fetchMediaByNetwork(QString name, int page, QString mediaType) {
    const QString networkId = ApiConstants::networkIdFromTitle(name, mediaType);
    const QString url = ApiConstants::discoverByNetwork(networkId, page, mediaType);
    qCDebug(lcNetworkMediaRepository).noquote()
        << "Fetching Network Media | Network ID: " + networkId + " | Type: " + mediaType +
               " | Page: " + QString::number(page) + " | URL: " + url;
    try {
        // Awaited inside the try, so that a failed fetch is thrown here, where the handler can log
        // it.
        co_return co_await fetchPosterPage(url, mediaType);
    } catch (const std::exception& error) {
        qCDebug(lcNetworkMediaRepository).noquote()
            << "Error fetching media for Network ID: " + networkId << error.what();
        // Passes the same exception on; the caller decides what the user sees.
        throw;
    }
}

} // namespace tavelo
