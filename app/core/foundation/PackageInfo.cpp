/*
 * Asks the application for its version on each call, with the build's version as fallback.
 */
#include "foundation/PackageInfo.h"

#include "foundation/BuildSettings.h"

#include <QCoreApplication>

namespace tavelo {

QString PackageInfo::version() {
    const QString announced = QCoreApplication::applicationVersion();
    return announced.isEmpty() ? BuildSettings::version() : announced;
}

} // namespace tavelo
