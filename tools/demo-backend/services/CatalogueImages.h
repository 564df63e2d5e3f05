#pragma once

#include "CatalogueData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

namespace demo {

// The catalogue's images, drawn on request (a gradient in the title's colour with its name) at
// the size segment asked for, and kept in a bounded in-memory cache. Safe to call from several
// server threads at once.
class CatalogueImages {
public:
    struct Image {
        QByteArray bytes;
        const char* contentType = "image/jpeg";
    };

    explicit CatalogueImages(qsizetype cacheBytes = 96 * 1024 * 1024)
        : cacheLimit_(cacheBytes) {}

    // Nothing for an unknown size segment ("w500", "h632", "original", ...).
    std::optional<Image> render(const CatalogueImage& image, const QString& size);

    static bool knownSize(const QString& size);

private:
    Image draw(const CatalogueImage& image, const QString& size) const;

    std::mutex mutex_;
    QHash<QString, Image> cache_;
    QList<QString> order_; // oldest first
    qsizetype cachedBytes_ = 0;
    qsizetype cacheLimit_;
};

} // namespace demo
