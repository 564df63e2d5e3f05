#pragma once

#include <QLibrary>
#include <cstdint>
#include <memory>

namespace tavelo {

// Bindings over the opened detection library: `is_tv` is looked up on first call.
class IsTvFfiNativePlugin {
public:
    using IsTvFn = uint8_t (*)();

    explicit IsTvFfiNativePlugin(std::unique_ptr<QLibrary> library);
    bool isTv();

private:
    std::unique_ptr<QLibrary> library_;
    QFunctionPointer isTvPtr_ = nullptr;
    IsTvFn isTv_ = nullptr;
};

} // namespace tavelo
