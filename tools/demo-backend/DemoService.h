#pragma once

#include <QString>
#include <httplib.h>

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
    // Registers the service's routes. Fault switches, the access log and caching headers are
    // applied around every route by the server, not by the service.
    virtual void mount(httplib::Server& server, DemoContext& context) = 0;
};

} // namespace demo
