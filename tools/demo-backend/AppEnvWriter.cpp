/*
 * Collects the app's configuration as an ordered list of key and value pairs and writes it as
 * KEY=value lines. values() only gathers, from the address table, the PKI and finally the
 * services; write() does the file work and knows nothing of the keys' meaning.
 */
#include "AppEnvWriter.h"

#include "DemoContext.h"
#include "DemoPki.h"
#include "DemoService.h"
#include "ServiceAddress.h"

#include <QFile>
#include <QSaveFile>

namespace demo {

std::vector<std::pair<QString, QString>>
AppEnvWriter::values(const DemoContext& context, const DemoPki& pki,
                     const std::vector<std::unique_ptr<DemoService>>& services) {
    std::vector<std::pair<QString, QString>> list;
    // A service may have several URL keys; each gets the same base URL with its own suffix added.
    for (const ServiceAddress& address : ServiceAddress::all())
        for (const auto& [key, suffix] : address.urlKeys)
            list.emplace_back(key, context.baseUrl(address.key) + suffix);
    for (const ServiceAddress& address : ServiceAddress::all())
        list.emplace_back(address.hostEnvKey, address.host);
    for (const ServiceAddress& address : ServiceAddress::all())
        list.emplace_back(address.fingerprintKey, pki.fingerprint(address.key));
    list.emplace_back(QStringLiteral("BACKEND_SECRET_KEY"), pki.secret());
    list.emplace_back(QStringLiteral("EXTRA_CA_CERTS"), pki.caPath());
    for (const auto& service : services)
        for (auto& value : service->envValues(context))
            list.push_back(std::move(value));
    return list;
}

bool AppEnvWriter::write(const QString& path,
                         const std::vector<std::pair<QString, QString>>& values, QString* error) {
    QByteArray text =
        "# Written by tavelo_demo_backend: points the app at the local demo backend.\n";
    // Values go out without quoting or escaping, so a key or value must not contain a line break.
    for (const auto& [key, value] : values)
        text += key.toUtf8() + '=' + value.toUtf8() + '\n';
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    // It holds the signing secret.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace demo
