#pragma once

#include <QSslConfiguration>

namespace tavelo {

// The trust every client of the app shares: chain validation on, against the system roots plus
// the optional EXTRA_CA_CERTS bundle of the configuration asset. Pins are checked on top of it
// (CertificatePinCheck). Reads the configuration, so call it after the asset is loaded.
class TlsTrust {
public:
    static QSslConfiguration configuration();
};

} // namespace tavelo
