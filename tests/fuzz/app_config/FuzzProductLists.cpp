// The product backend's lists of the app's settings, read as their repositories read them: an
// answer {"success": true, ...} with the feature flags ("features"), the sponsor links ("ads") and
// the releases ("versions"). Each list reads or fails with JsonReadError on its own; flags and
// links write back and read again equal, and the release check is a strict order.
#include "../catalogue/FuzzSupport.h"
#include "ad_manager/data/AdLinkModel.h"
#include "feature_flag/data/FeatureFlagModel.h"
#include "network/BackendAnswer.h"
#include "version_manager/data/VersionManagerService.h"

#include <QJsonArray>

using namespace tavelo;

namespace {

template <typename T> QJsonArray written(const QList<T>& items) {
    QJsonArray out;
    for (const T& item : items)
        out.append(item.toJson());
    return out;
}

void readFlags(const JsonReader& answer) {
    try {
        const QList<FeatureFlagModel> flags =
            FeatureFlagModel::listFromJson(answer.array("features"));
        fuzz::check(FeatureFlagModel::listFromJson(written(flags)) == flags,
                    "flags read back equal");
        const QHash<QString, bool> map = FeatureFlagModel::toMap(flags);
        for (const FeatureFlagModel& flag : flags)
            fuzz::check(map.contains(flag.key), "every flag's key in the map");
    } catch (const JsonReadError&) {
    }
}

void readAds(const JsonReader& answer) {
    try {
        const QList<AdLinkModel> ads = AdLinkModel::listFromJson(answer.array("ads"));
        fuzz::check(AdLinkModel::listFromJson(written(ads)) == ads, "links read back equal");
    } catch (const JsonReadError&) {
    }
}

void readVersions(const JsonReader& answer) {
    try {
        const QList<AppVersionModel> versions =
            answer.objects("versions", &AppVersionModel::fromJson);
        const std::optional<AppVersionModel> candidate =
            VersionManagerService::pickCandidate(versions);
        fuzz::check(candidate.has_value() == !versions.isEmpty(), "a candidate when listed");
        if (!candidate)
            return;
        const QString own = QStringLiteral("1.1.4");
        const QString& remote = candidate->version;
        fuzz::check(!VersionManagerService::isVersionNewer(remote, remote),
                    "never newer than itself");
        fuzz::check(!(VersionManagerService::isVersionNewer(remote, own) &&
                      VersionManagerService::isVersionNewer(own, remote)),
                    "newer one way only");
    } catch (const JsonReadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<JsonReader> answer;
    try {
        answer = BackendAnswer::successful(fuzz::bytes(data, size));
    } catch (const JsonReadError&) {
        return 0; // not a JSON object: the documented failure
    }
    if (!answer)
        return 0;
    readFlags(*answer);
    readAds(*answer);
    readVersions(*answer);
    return 0;
}
