#include "video/MpvCore.h"

namespace tavelo {

MpvCore::~MpvCore() {
    if (handle_)
        mpv_terminate_destroy(handle_);
}

} // namespace tavelo
