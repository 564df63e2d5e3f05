#include "feature_flag/data/FeatureFlagRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavelo {

FeatureFlagRepository::FeatureFlagRepository(std::unique_ptr<ApiClient> client)
    : client_(std::move(client)) {}

FeatureFlagRepository::~FeatureFlagRepository() = default;

QCoro::Task<QList<FeatureFlagModel>> FeatureFlagRepository::fetchFeatureFlags() {
    // Nothing of `this` is touched after the request: a repository destroyed meanwhile only
    // cancels it.
    try {
        ApiRequestOptions options;
        options.cache = CacheOptions::errorsPassedOn(std::nullopt);
        const ApiResponse answer =
            co_await client_->get(ApiConstants::backendUrl() + kPath, std::move(options));
        const JsonReader json = JsonReader::parse(answer.body());
        const QJsonValue success = json.value("success");
        if (!success.isBool() || !success.toBool()) {
            qCWarning(lcServices) << "[FeatureFlagRepository] The backend did not answer with "
                                     "success, using the local copy";
            co_return getLocalCachedFlags();
        }
        const QJsonArray raw = json.array("features");
        QList<FeatureFlagModel> flags = FeatureFlagModel::listFromJson(raw);
        try {
            Boxes::box(BoxNames::featureFlags).put(kCacheKey, raw);
        } catch (const std::exception& e) {
            qCWarning(lcServices) << "[FeatureFlagRepository] Could not store the flags:"
                                  << e.what();
        }
        co_return flags;
    } catch (const std::exception& e) {
        qCWarning(lcServices)
            << "[FeatureFlagRepository] Network fetch failed, using the local copy:" << e.what();
    }
    co_return getLocalCachedFlags();
}

QList<FeatureFlagModel> FeatureFlagRepository::getLocalCachedFlags() {
    try {
        const QVariant stored = Boxes::box(BoxNames::featureFlags).get(kCacheKey);
        if (stored.isNull())
            return {};
        const QJsonValue value = QJsonValue::fromVariant(stored);
        if (!value.isArray())
            throw JsonReadError(kCacheKey, QStringLiteral("a list"));
        // Through JSON text, so whatever the store hands back becomes plain string-keyed objects.
        const QJsonDocument document =
            QJsonDocument::fromJson(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        return FeatureFlagModel::listFromJson(document.array());
    } catch (const std::exception& e) {
        qCWarning(lcServices) << "[FeatureFlagRepository] Could not read the local copy:"
                              << e.what();
    }
    return {};
}

} // namespace tavelo
