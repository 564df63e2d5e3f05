#include "video/MpvBackend.h"

#include <QMutex>
#include <clocale>
#include <cstdio>
#include <mpv/client.h>
#include <optional>
#include <string>

namespace tavelo {
namespace {
bool initialized = false;

// Players may be made by QML on the GUI thread only, but tests set the defaults from anywhere.
QMutex optionsMutex;
std::optional<MpvOptions> chosenOptions;
} // namespace

void MpvBackend::ensureInitialized() {
    // libmpv refuses to create a handle unless numbers are formatted the C way; QGuiApplication
    // adopts the user's locale, so this is re-applied rather than trusted to stay.
    std::setlocale(LC_NUMERIC, "C");
    if (initialized)
        return;
    const unsigned long version = mpv_client_api_version();
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        std::fprintf(stderr,
                     "------------------------------------------------------------\n"
                     " Tavelo: required native dependencies are missing.\n"
                     " libmpv with client API %lu.x is needed (found %lu.%lu).\n"
                     "------------------------------------------------------------\n",
                     static_cast<unsigned long>(MPV_CLIENT_API_VERSION >> 16), version >> 16,
                     version & 0xFFFF);
        throw VideoBackendError("libmpv client API mismatch: found " +
                                std::to_string(version >> 16) + "." +
                                std::to_string(version & 0xFFFF));
    }
    {
        const QMutexLocker lock(&optionsMutex);
        if (!chosenOptions)
            chosenOptions = MpvOptions::fromEnvironment();
    }
    initialized = true;
}

bool MpvBackend::isInitialized() {
    return initialized;
}

MpvOptions MpvBackend::defaultOptions() {
    const QMutexLocker lock(&optionsMutex);
    if (!chosenOptions)
        chosenOptions = MpvOptions::fromEnvironment();
    return *chosenOptions;
}

void MpvBackend::setDefaultOptions(const MpvOptions& options) {
    const QMutexLocker lock(&optionsMutex);
    chosenOptions = options;
}

} // namespace tavelo
