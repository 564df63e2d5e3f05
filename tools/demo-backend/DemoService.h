#pragma once

#include <QString>
#include <QStringList>
#include <httplib.h>
#include <utility>
#include <vector>

namespace demo {

class DemoContext;

// One outside service of the app (catalogue, product backend, scraper, media, subtitles, sports),
// served on its own loopback address with its own certificate.
class DemoService {
public:
    virtual ~DemoService() = default;
    // Key used for the address table, the certificate and the .env keys: "catalogue", "product",
    // "scraper", "media", "subtitles", "sports".
    virtual QString key() const = 0;
    // Registers the service's routes. Fault switches, the access log, ETag / 304 handling and
    // error answers for thrown exceptions are applied around every route by the server, not by
    // the service; a service sets its own Cache-Control and Last-Modified (ServiceReply helps).
    // Called once for the HTTPS server and once for its plain-HTTP twin, so it must not keep
    // per-server state. Handlers run on server threads, several at once.
    virtual void mount(httplib::Server& server, DemoContext& context) = 0;
    // Scenario names this service answers differently for; POST /scenario accepts a name that
    // any service lists.
    virtual QStringList scenarios(const DemoContext& context) const {
        Q_UNUSED(context);
        return {};
    }
    // Deployment values this service adds to app.env (KEY, value); each is documented in the
    // README.
    virtual std::vector<std::pair<QString, QString>> envValues(const DemoContext& context) const {
        Q_UNUSED(context);
        return {};
    }
};

} // namespace demo
