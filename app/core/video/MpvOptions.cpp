/*
 * Builds the default options, letting each non-blank environment variable replace its field; a
 * value of only spaces counts as unset.
 */
#include "video/MpvOptions.h"

#include <QtGlobal>

namespace tavelo {

MpvOptions MpvOptions::fromEnvironment() {
    MpvOptions options;
    const QString hwdec = qEnvironmentVariable("TAVELO_MPV_HWDEC").trimmed();
    if (!hwdec.isEmpty())
        options.hwdec = hwdec;
    const QString ao = qEnvironmentVariable("TAVELO_MPV_AO").trimmed();
    if (!ao.isEmpty())
        options.audioOutput = ao;
    return options;
}

} // namespace tavelo
