#pragma once

#include <QString>

namespace tavelo {

// The app's TLS trust in the form libmpv takes it. FFmpeg reads one CA file and, given one, no
// longer consults the system store; so when the configuration adds authorities
// (EXTRA_CA_CERTS), the system roots and the added ones are written together into a PEM bundle
// under the cache directory and that file is handed to every player. Without added authorities,
// or before the configuration is loaded, libmpv keeps the system store ("" here).
class MpvTlsTrust {
public:
    // The bundle's path, written once per process and per EXTRA_CA_CERTS value; "" for the system
    // store, and also when the bundle cannot be written (logged; such streams then fail to verify
    // rather than play unchecked).
    static QString caFile();
};

} // namespace tavelo
