#include "MpvBackend.h"

#include <clocale>
#include <cstdio>
#include <mpv/client.h>
#include <string>

namespace tavelo {
namespace {
bool initialized = false;
}

void MpvBackend::ensureInitialized() {
    if (initialized)
        return;
    // libmpv refuses to create a handle unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    const unsigned long version = mpv_client_api_version();
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        std::fprintf(stderr,
                     "------------------------------------------------------------\n"
                     " Tavelo: required native dependencies are missing.\n"
                     " libmpv with client API %lu.x is needed (found %lu.%lu).\n"
                     "------------------------------------------------------------\n",
                     static_cast<unsigned long>(MPV_CLIENT_API_VERSION >> 16), version >> 16,
                     version & 0xFFFF);
        throw VideoBackendError("libmpv client API mismatch: found " + std::to_string(version >> 16) +
                                "." + std::to_string(version & 0xFFFF));
    }
    initialized = true;
}

bool MpvBackend::isInitialized() { return initialized; }

} // namespace tavelo
