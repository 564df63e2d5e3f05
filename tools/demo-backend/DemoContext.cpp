/*
 * Builds the data paths and URLs of the demo services from the options and holds the current
 * scenario. The scenario can change while requests run, so it is read and written under the mutex;
 * the other methods here only read the options.
 */
#include "DemoContext.h"

#include "ServiceAddress.h"

namespace demo {

DemoContext::DemoContext(const BackendOptions& options)
    : options_(options)
    , scenario_(options.scenario) {}

QString DemoContext::serviceDataDir(const QString& service) const {
    return options_.dataDir + QLatin1Char('/') + service;
}

QString DemoContext::scenario() const {
    const std::lock_guard lock(mutex_);
    return scenario_;
}

void DemoContext::setScenario(const QString& name) {
    const std::lock_guard lock(mutex_);
    scenario_ = name;
}

QString DemoContext::host(const QString& service) const {
    const auto address = ServiceAddress::find(service);
    return address ? address->host : QString();
}

QString DemoContext::baseUrl(const QString& service) const {
    return QStringLiteral("https://%1:%2").arg(host(service)).arg(options_.port);
}

QString DemoContext::plainUrl(const QString& service) const {
    return QStringLiteral("http://%1:%2").arg(host(service)).arg(options_.port + 1);
}

QString DemoContext::expand(QString text) const {
    if (!text.contains(QLatin1String("${")))
        return text;
    // With port 8443 and a service key "abc", ${ABC_URL} becomes the https address on 8443 and
    // ${ABC_HTTP_URL} the http one on 8444. Unknown placeholders stay in the text.
    for (const auto& address : ServiceAddress::all()) {
        const QString upper = address.key.toUpper();
        text.replace(QStringLiteral("${%1_URL}").arg(upper), baseUrl(address.key));
        text.replace(QStringLiteral("${%1_HTTP_URL}").arg(upper), plainUrl(address.key));
    }
    text.replace(QStringLiteral("${PORT}"), QString::number(options_.port));
    return text;
}

} // namespace demo
