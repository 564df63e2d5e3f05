#pragma once

#include <stdexcept>

namespace tavelo {

class VideoBackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Process-wide libmpv preparation: the numeric locale libmpv requires and the client API check.
class MpvBackend {
public:
    // Throws VideoBackendError (after printing the missing-dependencies banner) when the loaded
    // libmpv does not speak the client API this build was compiled against.
    static void ensureInitialized();
    static bool isInitialized();
};

} // namespace tavelo
