#pragma once

#include "ad_manager/data/AdLinkModel.h"

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// The product backend's advertising links with the last good list kept in `ad_links_box`, used
// whenever the backend cannot be reached. Lives for the process (registry singleton) with its own
// ApiClient.
class AdRepository {
public:
    static inline const QString kCacheKey = QStringLiteral("cached_ads_list");
    static inline const QString kPath = QStringLiteral("/api/app/ad-links");

    explicit AdRepository(std::unique_ptr<ApiClient> client);
    ~AdRepository();

    // The backend's list, stored raw as the local copy; the local copy when the backend fails,
    // answers anything but `success: true`, or sends a list that does not parse. Never throws.
    QCoro::Task<QList<AdLinkModel>> fetchAdLinks();
    // The stored list; empty when nothing is stored or the copy cannot be read. Never throws.
    static QList<AdLinkModel> getLocalCachedAds();

private:
    std::unique_ptr<ApiClient> client_;
};

} // namespace tavelo
