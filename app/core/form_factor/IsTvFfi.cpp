/*
 * Forwards the television question to one lazily created IsTvNative, whose IsTvError passes
 * through to the caller.
 */
#include "form_factor/IsTvFfi.h"

#include "form_factor/IsTvNative.h"

#include <memory>

namespace tavelo {
namespace {
std::unique_ptr<IsTvNative>& slot() {
    static std::unique_ptr<IsTvNative> platform;
    return platform;
}
} // namespace

IsTvNative& IsTvFfi::instance() {
    if (!slot())
        slot() = std::make_unique<IsTvNative>(IsTvNative::defaultLibraryPath());
    return *slot();
}

void IsTvFfi::resetInstance(const QString& libraryPath) {
    // Destroys the old instance, so references from instance() end here. An empty path leaves the
    // slot empty, and the next instance() call uses the default library again.
    slot() = libraryPath.isEmpty() ? nullptr : std::make_unique<IsTvNative>(libraryPath);
}

bool IsTvFfi::isTv() const {
    return instance().isTv();
}

} // namespace tavelo
