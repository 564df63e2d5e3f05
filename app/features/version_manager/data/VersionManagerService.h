#pragma once

#include "version_manager/data/AppVersionModel.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// Asks the product backend for its published releases and tells whether one is newer than this
// build. Owns its ApiClient.
class VersionManagerService {
public:
    static inline const QString kPath = QStringLiteral("/api/app/versions");

    // `ownVersion` empty: the installed package's version.
    explicit VersionManagerService(std::unique_ptr<ApiClient> client, QString ownVersion = {});
    ~VersionManagerService();

    // The newer release, or nothing when there is none or the check failed in any way (logged).
    // Never throws.
    QCoro::Task<std::optional<AppVersionModel>> checkForUpdate();

    // The first release marked `latest`, else the first one; nothing for an empty list.
    static std::optional<AppVersionModel> pickCandidate(const QList<AppVersionModel>& versions);
    // Dotted numbers compared part by part as integers; a missing or non-numeric part counts as 0.
    static bool isVersionNewer(const QString& remote, const QString& current);

private:
    std::unique_ptr<ApiClient> client_;
    QString ownVersion_;
};

} // namespace tavelo
