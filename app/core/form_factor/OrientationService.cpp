/*
 * Keeps the last requested orientation set in one process-wide list, which is empty until
 * something is set. orientationsFor() only computes a set; it takes effect when a caller passes it
 * to setPreferredOrientations().
 */
#include "form_factor/OrientationService.h"

namespace tavelo {
namespace {
QList<OrientationService::Orientation>& current() {
    static QList<OrientationService::Orientation> value;
    return value;
}
} // namespace

void OrientationService::setPreferredOrientations(const QList<Orientation>& orientations) {
    current() = orientations;
}

QList<OrientationService::Orientation> OrientationService::preferredOrientations() {
    return current();
}

QList<OrientationService::Orientation> OrientationService::orientationsFor(bool isTv) {
    QList<Orientation> set{Orientation::PortraitUp, Orientation::PortraitDown};
    if (isTv)
        set << Orientation::LandscapeLeft << Orientation::LandscapeRight;
    return set;
}

} // namespace tavelo
