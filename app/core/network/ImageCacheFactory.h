#pragma once

#include "network/CertificatePinCheck.h"

#include <QQmlNetworkAccessManagerFactory>
#include <QSslConfiguration>
#include <mutex>
#include <optional>

namespace tavelo {

// Gives every QML engine thread its network access for images: an ImageNetworkManager with a
// disk cache in the app's cache directory ("images", 250 MB). Installed on the root engine before
// anything loads; the trust and pins are read from the configuration on first use, when the
// asset is loaded.
//
//     engine.setNetworkAccessManagerFactory(&factory); // the factory outlives the engine
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 kMaxCacheBytes = 250LL * 1024 * 1024;

    // "" takes <AppDirectory::cachePath()>/images.
    explicit ImageCacheFactory(QString cacheDirectory = {});

    // Called by the engine on any of its threads.
    QNetworkAccessManager* create(QObject* parent) override;

    QString cacheDirectory() const;

private:
    struct Settings {
        QString directory;
        QSslConfiguration trust;
        QList<CertificatePinCheck::HostPin> pins;
    };
    Settings settings();

    QString requestedDirectory_;
    mutable std::mutex mutex_;
    std::optional<Settings> settings_;
};

} // namespace tavelo
