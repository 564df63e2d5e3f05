/*
 * Binds the shared StoredFallbackFetcher to the flag endpoint and its stored copy. Fetching and
 * reading the copy build the fetcher from one description and parse with the same function, so
 * path, box and keys cannot drift apart.
 */
#include "feature_flag/data/FeatureFlagRepository.h"

#include "network/ApiClient.h"
#include "network/StoredFallbackFetcher.h"
#include "storage/BoxNames.h"

namespace {
Q_LOGGING_CATEGORY(lcFeatureFlagRepository, "tavelo.services.FeatureFlagRepository")
} // namespace

namespace tavelo {

namespace {

StoredFallbackFetcher featureFlags() {
    return StoredFallbackFetcher({.log = lcFeatureFlagRepository,
                                  .path = FeatureFlagRepository::kPath,
                                  .cache = CacheOptions::errorsPassedOn(std::nullopt),
                                  .listKey = "features",
                                  .boxName = BoxNames::featureFlags,
                                  .storeKey = FeatureFlagRepository::kCacheKey,
                                  .itemsNoun = QStringLiteral("flags")});
}

} // namespace

// Takes ownership of the client, which must not be null: fetchFeatureFlags() dereferences it
// unchecked.
FeatureFlagRepository::FeatureFlagRepository(std::unique_ptr<ApiClient> client)
    : client_(std::move(client)) {}

// Defined here because the header only forward-declares ApiClient, and unique_ptr needs the
// complete type to delete it.
FeatureFlagRepository::~FeatureFlagRepository() = default;

QCoro::Task<QList<FeatureFlagModel>> FeatureFlagRepository::fetchFeatureFlags() {
    return featureFlags().fetch(*client_, &FeatureFlagModel::listFromJson);
}

QList<FeatureFlagModel> FeatureFlagRepository::getLocalCachedFlags() {
    return featureFlags().stored(&FeatureFlagModel::listFromJson);
}

} // namespace tavelo
