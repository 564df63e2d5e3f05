#pragma once

namespace tavelo {

// Light taps that accompany most player actions. Desktops and televisions have no vibration
// motor, so a tap is only counted (tests read the count).
class HapticFeedback {
public:
    static void lightImpact();
    static int lightImpactCount();
};

} // namespace tavelo
