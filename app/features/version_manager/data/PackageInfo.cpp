/*
 * Prefers the version Qt reports for the running application and falls back to the compile-time
 * TAVELO_VERSION.
 */
#include "PackageInfo.h"

#include <QCoreApplication>

namespace tavelo {

QString PackageInfo::version() {
    const QString announced = QCoreApplication::applicationVersion();
    return announced.isEmpty() ? QStringLiteral(TAVELO_VERSION) : announced;
}

} // namespace tavelo
