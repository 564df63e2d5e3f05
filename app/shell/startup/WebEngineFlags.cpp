/*
 * Puts the app's audio-service timeout ahead of the user's own Chromium switches, unless they
 * already name that switch, and writes the result back to the environment.
 */
#include "startup/WebEngineFlags.h"

#include <QByteArrayList>
#include <QtGlobal>

namespace tavelo {

namespace {
constexpr char kVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kAudioServiceQuit[] = "--audio-service-quit-timeout-ms";
} // namespace

void WebEngineFlags::install() {
    qputenv(kVariable, merged(qgetenv(kVariable)));
}

QByteArray WebEngineFlags::merged(const QByteArray& userFlags) {
    const QByteArray trimmed = userFlags.trimmed();
    // Matching the name with '=' keeps longer switch names that begin the same from counting.
    for (const QByteArray& flag : trimmed.split(' '))
        if (flag == kAudioServiceQuit || flag.startsWith(QByteArray(kAudioServiceQuit) + '='))
            return trimmed;
    const QByteArray ours =
        QByteArray(kAudioServiceQuit) + '=' + QByteArray::number(kAudioServiceQuitMs);
    // `--foo` becomes `--audio-service-quit-timeout-ms=10000 --foo`.
    return trimmed.isEmpty() ? ours : ours + ' ' + trimmed;
}

} // namespace tavelo
