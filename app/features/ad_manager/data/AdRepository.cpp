/*
 * Fetches the advertising links and reads their stored copy through one shared fetcher
 * description. Because both methods use adLinks() and the same parser, they agree on the box, the
 * key and the list format.
 */
#include "ad_manager/data/AdRepository.h"

#include "network/ApiClient.h"
#include "network/StoredFallbackFetcher.h"
#include "storage/BoxNames.h"

#include <chrono>

namespace {
Q_LOGGING_CATEGORY(lcAdRepository, "tavelo.services.AdRepository")
} // namespace

namespace tavelo {

namespace {

// Built anew for each call, so a change to the path, cache time or store key here applies to the
// fetch and the local read together.
StoredFallbackFetcher adLinks() {
    return StoredFallbackFetcher({.log = lcAdRepository,
                                  .path = AdRepository::kPath,
                                  .cache = CacheOptions::errorsPassedOn(std::chrono::hours(12)),
                                  .listKey = "ads",
                                  .boxName = BoxNames::adLinks,
                                  .storeKey = AdRepository::kCacheKey,
                                  .itemsNoun = QStringLiteral("links")});
}

} // namespace

AdRepository::AdRepository(std::unique_ptr<ApiClient> client)
    : client_(std::move(client)) {}

// Defined here because destroying the unique_ptr needs the complete ApiClient type, which the
// header only forward-declares.
AdRepository::~AdRepository() = default;

QCoro::Task<QList<AdLinkModel>> AdRepository::fetchAdLinks() {
    return adLinks().fetch(*client_, &AdLinkModel::listFromJson);
}

QList<AdLinkModel> AdRepository::getLocalCachedAds() {
    return adLinks().stored(&AdLinkModel::listFromJson);
}

} // namespace tavelo
