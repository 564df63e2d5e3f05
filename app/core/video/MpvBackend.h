#pragma once

#include "video/MpvOptions.h"

#include <stdexcept>

namespace tavelo {

class VideoBackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Process-wide libmpv preparation: the numeric locale libmpv requires, loading the library and
// checking its client API, and the options every new player starts from.
class MpvBackend {
public:
    // The locale and the options, without loading the library (start-up, before the first frame).
    static void prepare();
    // Loads libmpv if no one has yet. Throws VideoBackendError (after printing the
    // missing-dependencies banner) when it cannot be loaded or does not speak the client API this
    // build was compiled against. Safe to call again:
    // every call puts the numeric locale back to "C", which libmpv checks when a player is made.
    static void ensureInitialized();
    static bool isInitialized();

    // Options of players created from now on; taken from the environment until set here.
    static MpvOptions defaultOptions();
    static void setDefaultOptions(const MpvOptions& options);
};

} // namespace tavelo
