#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace demo {

class DemoContext;
class DemoPki;
class DemoService;

// Writes <state>/app.env, the configuration asset that points the app at this backend: base
// URLs, hosts and pins of every service, the signing secret, the CA bundle, and the deployment
// values the services add.
class AppEnvWriter {
public:
    static std::vector<std::pair<QString, QString>>
    values(const DemoContext& context, const DemoPki& pki,
           const std::vector<std::unique_ptr<DemoService>>& services);
    static bool write(const QString& path, const std::vector<std::pair<QString, QString>>& values,
                      QString* error);
};

} // namespace demo
