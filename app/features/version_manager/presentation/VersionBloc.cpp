/*
 * Runs the update check as a coroutine and turns its result into one of the VersionState
 * alternatives. The getters read that state and return defaults when it holds another alternative.
 */
#include "version_manager/presentation/VersionBloc.h"

namespace tavelo {

VersionBloc::VersionBloc(VersionManagerService& service, QObject* parent)
    : Bloc(VersionInitial{}, parent)
    , service_(service) {}

AppVersionModel VersionBloc::availableVersion() const {
    // The default model carries version "1.0.0", so a caller needs isUpdateAvailable() to tell it
    // from a real release.
    const auto* available = std::get_if<VersionUpdateAvailable>(&state());
    return available ? available->version : AppVersionModel{};
}

QString VersionBloc::errorMessage() const {
    const auto* error = std::get_if<VersionError>(&state());
    return error ? error->message : QString();
}

QCoro::Task<> VersionBloc::handle(CheckForUpdatesEvent) {
    auto guard = alive();
    emitState(VersionChecking{});
    try {
        const std::optional<AppVersionModel> newer = co_await service_.checkForUpdate();
        if (!guard)
            co_return;
        // A failure the service has caught also arrives as an empty result and therefore ends as
        // VersionUpToDate.
        if (newer)
            emitState(VersionUpdateAvailable{*newer});
        else
            emitState(VersionUpToDate{});
    } catch (const std::exception& e) {
        if (guard)
            emitState(VersionError{QString::fromUtf8(e.what())});
    }
}

} // namespace tavelo
