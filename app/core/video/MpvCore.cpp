/*
 * Terminates and destroys the libmpv core unless its handle is null.
 */
#include "video/MpvCore.h"

#include "video/MpvLibrary.h"

namespace tavelo {

MpvCore::~MpvCore() {
    if (handle_)
        MpvLibrary::api().terminateDestroy(handle_);
}

} // namespace tavelo
