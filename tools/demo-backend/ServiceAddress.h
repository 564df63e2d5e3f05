#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace demo {

// Where one outside service of the app lives in the demo and which app.env keys describe it.
struct ServiceAddress {
    QString key;            // "catalogue", "product", ...
    QString host;           // its loopback address, also the certificate's IP SAN
    QString hostEnvKey;     // TMDB_HOST, BACKEND_HOST, ...
    QString fingerprintKey; // TMDB_FINGERPRINT, SERVER_FINGERPRINT, ...
    // URL keys and the path each appends to https://host:port (TMDB_BASE_URL -> "/3").
    std::vector<std::pair<QString, QString>> urlKeys;

    // Every service the app talks to, in the order the app's pin check lists them.
    static const std::vector<ServiceAddress>& all();
    static std::optional<ServiceAddress> find(const QString& key);
    static QStringList keys();
};

// The control API's address (plain HTTP, same port as the services).
inline constexpr const char* kControlHost = "127.0.0.8";

} // namespace demo
