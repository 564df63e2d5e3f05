#include "network/TlsTrust.h"

#include "config/AppConfig.h"
#include "foundation/Logging.h"

#include <QSslCertificate>

namespace {
Q_LOGGING_CATEGORY(lcTlsTrust, "tavelo.network.TlsTrust")
} // namespace

namespace tavelo {

namespace {
const QList<QSslCertificate>& systemRoots() {
    // Reading the system store takes a while; every client uses the same list.
    static const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    return roots;
}
} // namespace

QSslConfiguration TlsTrust::configuration() {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString extra = AppConfig::get(QStringLiteral("EXTRA_CA_CERTS"));
    // Without an extra bundle the system roots load on demand; naming any authority switches
    // that off, so then the system list is spelled out too.
    if (!extra.isEmpty()) {
        const auto added = QSslCertificate::fromPath(extra, QSsl::Pem);
        if (added.isEmpty())
            qCWarning(lcTlsTrust) << "No certificates read from EXTRA_CA_CERTS" << extra;
        ssl.setCaCertificates(systemRoots() + added);
    }
    return ssl;
}

} // namespace tavelo
