/*
 * Holds the current advertising links as state and derives the ordered addresses from it on
 * request. The stored list fills the state during construction, and fetchAds() later replaces it
 * if the fetched list has entries.
 */
#include "ad_manager/presentation/AdCubit.h"

#include <QPointer>
#include <algorithm>

namespace tavelo {

AdCubit::AdCubit(AdRepository& repository, QObject* parent)
    : Cubit(QList<AdLinkModel>{}, parent)
    , repository_(repository) {
    QList<AdLinkModel> local = AdRepository::getLocalCachedAds();
    if (!local.isEmpty())
        emitState(std::move(local));
}

QCoro::Task<> AdCubit::fetchAds() {
    // The cubit may be destroyed while the fetch is suspended, so the pointer is checked before
    // any member is touched.
    const QPointer<AdCubit> self(this);
    QList<AdLinkModel> fetched = co_await repository_.fetchAdLinks();
    if (!self || fetched.isEmpty())
        co_return;
    emitState(std::move(fetched));
}

QStringList AdCubit::getActiveAdUrls() const {
    QList<AdLinkModel> active;
    std::copy_if(state().cbegin(), state().cend(), std::back_inserter(active),
                 [](const AdLinkModel& ad) { return ad.enabled; });
    // Stability matters for ties: priorities 2, 1, 1 come out as the second, third and first link.
    std::stable_sort(active.begin(), active.end(), [](const AdLinkModel& a, const AdLinkModel& b) {
        return a.priority < b.priority;
    });
    QStringList urls;
    urls.reserve(active.size());
    for (const AdLinkModel& ad : active)
        urls << ad.url;
    return urls;
}

} // namespace tavelo
