#include "network/ImageCacheFactory.h"

#include "foundation/AppDirectory.h"
#include "network/ImageNetworkManager.h"
#include "network/TlsTrust.h"

#include <QDir>
#include <QNetworkDiskCache>

namespace tavelo {

ImageCacheFactory::ImageCacheFactory(QString cacheDirectory)
    : requestedDirectory_(std::move(cacheDirectory)) {}

ImageCacheFactory::Settings ImageCacheFactory::settings() {
    std::lock_guard lock(mutex_);
    if (!settings_) {
        const QString directory =
            requestedDirectory_.isEmpty()
                ? QDir(AppDirectory::cachePath()).filePath(QStringLiteral("images"))
                : requestedDirectory_;
        settings_ =
            Settings{directory, TlsTrust::configuration(), CertificatePinCheck::configuredPins()};
    }
    return *settings_;
}

QString ImageCacheFactory::cacheDirectory() const {
    std::lock_guard lock(mutex_);
    return settings_ ? settings_->directory : requestedDirectory_;
}

QNetworkAccessManager* ImageCacheFactory::create(QObject* parent) {
    const Settings s = settings();
    auto* manager = new ImageNetworkManager(s.trust, s.pins, parent);
    // Each engine thread has its own manager and cache object over the one folder; the disk
    // cache writes each entry through a temporary file, so they do not trip over each other.
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(s.directory);
    cache->setMaximumCacheSize(kMaxCacheBytes);
    manager->setCache(cache);
    return manager;
}

} // namespace tavelo
