#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

namespace tavelo {

class IsTvFfiNativePlugin;

// The detection library cannot be opened or lacks `is_tv`.
class IsTvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform instance for desktop systems: opens the detection library on first use.
class IsTvNative {
public:
    explicit IsTvNative(QString libraryPath);
    ~IsTvNative();
    bool isTv();

    // kestrin.dll on Windows, libkestrin.so elsewhere, beside the executable (falling back to the
    // normal search order when it is not there).
    static QString defaultLibraryPath();

private:
    QString libraryPath_;
    std::unique_ptr<IsTvFfiNativePlugin> bindings_;
};

} // namespace tavelo
