/*
 * Declares the states of an update check and the bloc that moves between them. A
 * CheckForUpdatesEvent leads to VersionChecking and then to one of the three outcomes. The variant
 * holds exactly one state at a time, so a release and an error message can never be present
 * together.
 */
#pragma once

#include "bloc/Bloc.h"
#include "version_manager/data/AppVersionModel.h"
#include "version_manager/data/VersionManagerService.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <variant>

namespace tavelo {

// The first alternative and the state the bloc is constructed with; no check has begun.
struct VersionInitial {};
struct VersionChecking {};
struct VersionUpToDate {};
struct VersionUpdateAvailable {
    AppVersionModel version;
};
// Reached only when an exception gets out of the service call, and carries its text.
struct VersionError {
    QString message;
};
using VersionState = std::variant<VersionInitial, VersionChecking, VersionUpToDate,
                                  VersionUpdateAvailable, VersionError>;

struct CheckForUpdatesEvent {};

// The update check: one CheckForUpdatesEvent per start, answered with VersionUpdateAvailable or
// VersionUpToDate.
class VersionBloc : public Bloc<VersionState, CheckForUpdatesEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the update wrapper and the registry")
    Q_PROPERTY(bool updateAvailable READ isUpdateAvailable NOTIFY stateChanged)
    Q_PROPERTY(tavelo::AppVersionModel availableVersion READ availableVersion NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
public:
    explicit VersionBloc(VersionManagerService& service, QObject* parent = nullptr);

    bool isUpdateAvailable() const {
        return std::holds_alternative<VersionUpdateAvailable>(state());
    }
    AppVersionModel availableVersion() const;
    QString errorMessage() const;
    // Lets QML repeat the check; the result comes through stateChanged, not from this call.
    Q_INVOKABLE void check() { add(CheckForUpdatesEvent{}); }

protected:
    QCoro::Task<> handle(CheckForUpdatesEvent event) override;

private:
    // Not owned: the service has to outlive the bloc, since handle() calls it for each event.
    VersionManagerService& service_;
};

} // namespace tavelo
