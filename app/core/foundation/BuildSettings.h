#pragma once

#include <QString>

namespace tavelo {

// The settings this build was made with (CMake cache variables of the deployment).
class BuildSettings {
public:
    // "1.1.5"
    static QString version();
    // "12"
    static QString buildNumber();
    // Requests to hosts containing this fragment are signed; empty signs nothing.
    static QString signedHostMarker();
    // The signing key used when BACKEND_SECRET_KEY is absent; empty unless the deployment set one.
    static QString fallbackSigningKey();
};

} // namespace tavelo
