#pragma once

#include "BackendOptions.h"

#include <QString>
#include <mutex>

namespace demo {

// What every service may ask of the running backend: where things are, which port it serves,
// the product scenario in force (switchable at run time from the control API, so guarded), and
// the services' addresses. Handlers run on server threads; every member is safe to call there.
class DemoContext {
public:
    explicit DemoContext(const BackendOptions& options);

    QString stateDir() const { return options_.stateDir; }
    int port() const { return options_.port; }
    // Root of the fixture data (the source tree's tools/demo-backend/data unless --data-dir).
    QString dataDir() const { return options_.dataDir; }
    // data/<service>, for example data/product.
    QString serviceDataDir(const QString& service) const;
    // The generated video clips (--media-dir).
    QString mediaDir() const { return options_.mediaDir; }

    QString scenario() const;
    void setScenario(const QString& name);

    // Loopback address of a service key ("product" -> "127.0.0.3"); "" for an unknown key.
    QString host(const QString& service) const;
    // https://<host>:<port> and its plain-HTTP twin http://<host>:<port+1>.
    QString baseUrl(const QString& service) const;
    QString plainUrl(const QString& service) const;

    // Replaces ${PRODUCT_URL}, ${MEDIA_URL}, ... (https bases), ${PRODUCT_HTTP_URL}, ... (plain
    // twins) and ${PORT} in fixture text, so data files need not know the port.
    QString expand(QString text) const;

private:
    BackendOptions options_;
    mutable std::mutex mutex_;
    QString scenario_;
};

} // namespace demo
