/*
 * Supplies the installation identifier and sends usage events with it through AnalyticsApiService.
 * The identifier is loaded or created by init(), either called directly or on first need from
 * getInstallationId(), and then kept in memory.
 */
#include "analytics/data/AnalyticsRepository.h"

#include "analytics/data/AnalyticsApiService.h"
#include "foundation/Logging.h"
#include "foundation/PackageInfo.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <array>

namespace {
Q_LOGGING_CATEGORY(lcAnalyticsRepository, "tavelo.services.AnalyticsRepository")
} // namespace

namespace tavelo {

AnalyticsRepository::AnalyticsRepository(AnalyticsApiService& service)
    : service_(service) {}

void AnalyticsRepository::init() {
    Box& box = Boxes::box(BoxNames::analytics);
    const QVariant stored = box.get(kInstallationIdKey);
    // A stored value that is empty or not a string counts as missing and is replaced by a new
    // identifier.
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty()) {
        installationId_ = stored.toString();
        return;
    }
    const QString created = newInstallationId();
    // Stored before it is kept in memory: if put() throws, installationId_ stays empty and an
    // identifier that was not saved is not reported.
    box.put(kInstallationIdKey, created);
    installationId_ = created;
    // Reached only when an identifier was created. In later runs the version stays empty, so
    // buildBody() omits the appVersion key.
    appVersion_ = PackageInfo::version();
}

QString AnalyticsRepository::getInstallationId() {
    // A failed init leaves no identifier, so the next event tries again.
    if (installationId_.isEmpty())
        init();
    return installationId_;
}

QCoro::Task<> AnalyticsRepository::sendEvent(AnalyticsEvent event, AnalyticsDetails details) {
    try {
        // Inside the try block because loading the identifier can throw as well as the post.
        const QString id = getInstallationId();
        co_await service_.sendEvent(appVersion_, event, id, std::move(details));
    } catch (const std::exception& e) {
        qCDebug(lcAnalyticsRepository)
            << "Event" << analyticsWireName(event) << "not sent:" << e.what();
    }
}

QString AnalyticsRepository::newInstallationId() {
    // Four 32-bit numbers make 16 bytes, which toHex() writes as 32 digits.
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QByteArray bytes(reinterpret_cast<const char*>(random.data()), sizeof(random));
    return QStringLiteral("tav_%1_%2")
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QString::fromLatin1(bytes.toHex()));
}

} // namespace tavelo
