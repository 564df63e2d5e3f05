/*
 * Turns the app's certificate authorities into one PEM file on disk and remembers its path.
 * caFile() answers with an empty path until the configuration is loaded and names extra
 * authorities; from then on it writes the bundle again only when the setting differs from the
 * remembered one or the file has gone. The mutex covers the remembered strings and the write
 * alike, so concurrent callers share one file.
 */
#include "video/MpvTlsTrust.h"

#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "foundation/Logging.h"
#include "network/TlsTrust.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcMpvTlsTrust, "tavelo.playback.MpvTlsTrust")
} // namespace

namespace tavelo {

namespace {

QMutex bundleMutex;
QString bundleSource; // the EXTRA_CA_CERTS value the bundle was written for
QString bundlePath;

QString bundleDirectory() {
    if (AppDirectory::isInitialized())
        return AppDirectory::cachePath();
    // Tools and tests without the app's directories: a private folder for this process.
    static const std::unique_ptr<QTemporaryDir> fallback = std::make_unique<QTemporaryDir>();
    return fallback->isValid() ? fallback->path() : QString();
}

QString writeBundle() {
    const QList<QSslCertificate> authorities = TlsTrust::configuration().caCertificates();
    const QString folder = bundleDirectory();
    if (authorities.isEmpty() || folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    // QSaveFile fills a temporary file and renames it in commit(), so a player reading the bundle
    // meets a complete one, old or new.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("mpv-ca-bundle.pem")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const QSslCertificate& certificate : authorities)
        file.write(certificate.toPem());
    return file.commit() ? file.fileName() : QString();
}

} // namespace

QString MpvTlsTrust::caFile() {
    if (!AppConfig::isLoaded())
        return {};
    const QString extra = AppConfig::get(QStringLiteral("EXTRA_CA_CERTS"));
    if (extra.isEmpty())
        return {};
    const QMutexLocker lock(&bundleMutex);
    // A failed write leaves bundlePath empty, so the next call tries again.
    if (bundleSource != extra || bundlePath.isEmpty() || !QFileInfo::exists(bundlePath)) {
        bundlePath = writeBundle();
        bundleSource = extra;
        if (bundlePath.isEmpty())
            qCWarning(lcMpvTlsTrust) << "Could not write the CA bundle for the player";
    }
    return bundlePath;
}

} // namespace tavelo
