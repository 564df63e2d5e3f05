#include "ad_manager/data/AdRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavelo {

AdRepository::AdRepository(std::unique_ptr<ApiClient> client)
    : client_(std::move(client)) {}

AdRepository::~AdRepository() = default;

QCoro::Task<QList<AdLinkModel>> AdRepository::fetchAdLinks() {
    // Nothing of `this` is touched after the request: a repository destroyed meanwhile only
    // cancels it.
    try {
        ApiRequestOptions options;
        options.cache = CacheOptions::errorsPassedOn(std::chrono::hours(12));
        const ApiResponse answer =
            co_await client_->get(ApiConstants::backendUrl() + kPath, std::move(options));
        const JsonReader json = JsonReader::parse(answer.body());
        const QJsonValue success = json.value("success");
        if (!success.isBool() || !success.toBool()) {
            qCWarning(lcServices) << "[AdRepository] The backend did not answer with "
                                     "success, using the local copy";
            co_return getLocalCachedAds();
        }
        const QJsonArray raw = json.array("ads");
        QList<AdLinkModel> ads = AdLinkModel::listFromJson(raw);
        try {
            Boxes::box(BoxNames::adLinks).put(kCacheKey, raw);
        } catch (const std::exception& e) {
            qCWarning(lcServices) << "[AdRepository] Could not store the links:" << e.what();
        }
        co_return ads;
    } catch (const std::exception& e) {
        qCWarning(lcServices) << "[AdRepository] Network fetch failed, using the local copy:"
                              << e.what();
    }
    co_return getLocalCachedAds();
}

QList<AdLinkModel> AdRepository::getLocalCachedAds() {
    try {
        const QVariant stored = Boxes::box(BoxNames::adLinks).get(kCacheKey);
        if (stored.isNull())
            return {};
        const QJsonValue value = QJsonValue::fromVariant(stored);
        if (!value.isArray())
            throw JsonReadError(kCacheKey, QStringLiteral("a list"));
        // Through JSON text, so whatever the store hands back becomes plain string-keyed objects.
        const QJsonDocument document =
            QJsonDocument::fromJson(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        return AdLinkModel::listFromJson(document.array());
    } catch (const std::exception& e) {
        qCWarning(lcServices) << "[AdRepository] Could not read the local copy:" << e.what();
    }
    return {};
}

} // namespace tavelo
