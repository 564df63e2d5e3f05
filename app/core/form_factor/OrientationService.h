#pragma once

#include <QList>
#include <QString>

namespace tavelo {

// Allowed screen orientations. A desktop window has no orientation to lock, so this records the
// set that was asked for (what a phone or television build hands to its platform).
class OrientationService {
public:
    enum class Orientation { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };

    static void setPreferredOrientations(const QList<Orientation>& orientations);
    static QList<Orientation> preferredOrientations();
    // Portrait up and down always; on a television also landscape left and right, in that order.
    static QList<Orientation> orientationsFor(bool isTv);
};

} // namespace tavelo
