/*
 * Fetches the list of releases, picks one candidate from it and compares that with the version of
 * this build. checkForUpdate() drives the sequence, while pickCandidate() and isVersionNewer() are
 * pure functions that need no network. Exceptions raised along the way are caught and logged, so a
 * caller gets the same empty result for a failure as for a build that is up to date.
 */
#include "version_manager/data/VersionManagerService.h"

#include "foundation/Logging.h"
#include "foundation/PackageInfo.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "network/BackendAnswer.h"

#include <QStringList>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcVersionManager, "tavelo.services.VersionManager")
} // namespace

namespace tavelo {

VersionManagerService::VersionManagerService(std::unique_ptr<ApiClient> client, QString ownVersion)
    : client_(std::move(client))
    , ownVersion_(ownVersion.isEmpty() ? PackageInfo::version() : std::move(ownVersion)) {}

// Defined here because the header only forward-declares ApiClient, and unique_ptr needs the
// complete type to delete it.
VersionManagerService::~VersionManagerService() = default;

QCoro::Task<std::optional<AppVersionModel>> VersionManagerService::checkForUpdate() {
    // Copied before the request: nothing of `this` is touched after it.
    const QString own = ownVersion_;
    try {
        const ApiResponse answer = co_await client_->get(ApiConstants::backendUrl() + kPath);
        const std::optional<JsonReader> json = BackendAnswer::successful(answer.body());
        if (!json)
            co_return std::nullopt;
        const std::optional<AppVersionModel> candidate =
            pickCandidate(json->objects("versions", &AppVersionModel::fromJson));
        // Thrown only to reach the catch below, so an empty list is logged like any other failure.
        if (!candidate)
            throw std::runtime_error("the backend lists no version");
        if (isVersionNewer(candidate->version, own))
            co_return candidate;
    } catch (const std::exception& e) {
        qCWarning(lcVersionManager).noquote() << "Error checking version:" << e.what();
    }
    co_return std::nullopt;
}

// The order of the list matters: with no release marked, or with several, the earliest match wins.
std::optional<AppVersionModel>
VersionManagerService::pickCandidate(const QList<AppVersionModel>& versions) {
    if (versions.isEmpty())
        return std::nullopt;
    const auto latest = std::find_if(versions.cbegin(), versions.cend(),
                                     [](const AppVersionModel& v) { return v.latest; });
    return latest != versions.cend() ? *latest : versions.first();
}

// Comparing numbers rather than text puts "1.10.0" above "1.9.3": the first parts are equal, then
// 10 > 9 decides. "1.2" against "1.2.0" gives false, as the missing part counts as 0 and nothing
// differs.
bool VersionManagerService::isVersionNewer(const QString& remote, const QString& current) {
    const QStringList r = remote.split(QLatin1Char('.'));
    const QStringList c = current.split(QLatin1Char('.'));
    const auto part = [](const QStringList& parts, qsizetype i) {
        return i < parts.size() ? parts.at(i).toLongLong() : 0; // 0 when it does not parse
    };
    for (qsizetype i = 0; i < std::max(r.size(), c.size()); ++i) {
        const qlonglong a = part(r, i);
        const qlonglong b = part(c, i);
        if (a != b)
            return a > b;
    }
    return false;
}

} // namespace tavelo
