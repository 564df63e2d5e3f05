#include "platform/HapticFeedback.h"

#include <atomic>

namespace tavelo {

namespace {
std::atomic<int> taps{0};
} // namespace

void HapticFeedback::lightImpact() {
    ++taps;
}

int HapticFeedback::lightImpactCount() {
    return taps;
}

} // namespace tavelo
