#pragma once

#include "ad_manager/data/AdLinkModel.h"
#include "ad_manager/data/AdRepository.h"
#include "bloc/Cubit.h"

#include <QList>
#include <QStringList>

namespace tavelo {

// The advertising links of this run: the stored list at once, then the backend's answer when it
// is not empty. Lives for the process (registry singleton); the registry starts fetchAds() right
// after building it.
class AdCubit : public Cubit<QList<AdLinkModel>> {
    Q_OBJECT
public:
    explicit AdCubit(AdRepository& repository, QObject* parent = nullptr);

    // Replaces the list with the backend's (or the stored) one; an empty answer keeps the list.
    QCoro::Task<> fetchAds();
    // The enabled links' addresses, lowest priority number first (equal priorities keep the
    // backend's order).
    QStringList getActiveAdUrls() const;

private:
    AdRepository& repository_;
};

} // namespace tavelo
