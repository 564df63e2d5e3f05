/*
 * Turns an animation value into three gradient positions.
 */
#include "theme/Shimmer.h"

#include <algorithm>

namespace tavelo {

QList<qreal> Shimmer::stops(qreal value) {
    const auto clamp = [](qreal x) { return std::clamp<qreal>(x, 0.0, 1.0); };
    // A value of 0.1 gives 0, 0.1 and 0.4.
    return {clamp(value - 0.3), clamp(value), clamp(value + 0.3)};
}

} // namespace tavelo
