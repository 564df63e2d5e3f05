/*
 * Turns the build configuration's macros into QStrings; those wrapped in QStringLiteral must
 * expand to plain string literals, while the others are decoded as UTF-8 at run time.
 */
#include "foundation/BuildSettings.h"

#include "config/BuildConfig.h"

namespace tavelo {

QString BuildSettings::version() {
    return QStringLiteral(TAVELO_VERSION);
}

QString BuildSettings::buildNumber() {
    return QStringLiteral(TAVELO_BUILD_NUMBER_TEXT);
}

QString BuildSettings::signedHostMarker() {
    return QString::fromUtf8(TAVELO_SIGNED_HOST_MARKER);
}

QString BuildSettings::fallbackSigningKey() {
    return QString::fromUtf8(TAVELO_FALLBACK_SIGNING_KEY);
}

} // namespace tavelo
