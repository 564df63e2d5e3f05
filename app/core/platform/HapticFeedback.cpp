/*
 * Keeps one process-wide atomic counter per Kind, indexed by the enum value, so taps from C++ and
 * QML add up together.
 */
#include "platform/HapticFeedback.h"

#include <array>
#include <atomic>

namespace tavelo {

namespace {
std::array<std::atomic<int>, 3> taps{};
} // namespace

void HapticFeedback::tap(Kind kind) {
    ++taps[static_cast<size_t>(kind)];
}

int HapticFeedback::count(Kind kind) {
    return taps[static_cast<size_t>(kind)];
}

int HapticFeedback::total() const {
    return count(Kind::Light) + count(Kind::Medium) + count(Kind::Selection);
}

} // namespace tavelo
