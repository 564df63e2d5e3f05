#pragma once

#include <mpv/client.h>

namespace tavelo {

// Owns one libmpv core. The controller and the video renderer each hold it through a
// std::shared_ptr, so the core is destroyed only after the render context made on it is freed,
// whichever of the two lets go last.
class MpvCore {
public:
    explicit MpvCore(mpv_handle* handle)
        : handle_(handle) {}
    ~MpvCore();
    MpvCore(const MpvCore&) = delete;
    MpvCore& operator=(const MpvCore&) = delete;

    mpv_handle* handle() const { return handle_; }

private:
    mpv_handle* handle_;
};

} // namespace tavelo
