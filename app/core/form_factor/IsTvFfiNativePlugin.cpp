/*
 * Looks up `is_tv` in the library it owns, keeps the pointer, and calls it anew for each question.
 */
#include "form_factor/IsTvFfiNativePlugin.h"

#include "form_factor/IsTvNative.h"

namespace tavelo {

IsTvFfiNativePlugin::IsTvFfiNativePlugin(std::unique_ptr<QLibrary> library)
    : library_(std::move(library)) {}

bool IsTvFfiNativePlugin::isTv() {
    // A failed lookup leaves isTv_ null, so another call tries again.
    if (!isTv_) {
        isTvPtr_ = library_->resolve("is_tv");
        if (!isTvPtr_)
            throw IsTvError("Unable to resolve the native is_tv symbol: " +
                            library_->errorString().toStdString());
        isTv_ = reinterpret_cast<IsTvFn>(isTvPtr_);
    }
    // Any non-zero byte means yes: 2 is true just like 1.
    return (isTv_() & 0xFF) != 0;
}

} // namespace tavelo
