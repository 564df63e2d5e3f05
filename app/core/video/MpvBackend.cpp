/*
 * Prepares the process for libmpv and keeps the options new players start from. prepare() needs no
 * library, while ensureInitialized() also loads libmpv and compares its client API before it
 * records success. The options are guarded by a mutex and are read from the environment only if
 * nothing has been chosen by then.
 */
#include "video/MpvBackend.h"

#include "video/MpvLibrary.h"

#include <QMutex>
#include <QString>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

namespace tavelo {
namespace {
bool initialized = false;

// Players may be made by QML on the GUI thread only, but tests set the defaults from anywhere.
QMutex optionsMutex;
// Empty until the first prepare(), defaultOptions() or setDefaultOptions(); from then on the
// environment is not read again.
std::optional<MpvOptions> chosenOptions;
} // namespace

namespace {
void printMissingBanner(const QByteArray& detail) {
    std::fprintf(stderr,
                 "------------------------------------------------------------\n"
                 " Tavelo: required native dependencies are missing.\n"
                 " %s\n"
                 "------------------------------------------------------------\n",
                 detail.constData());
}
} // namespace

void MpvBackend::prepare() {
    std::setlocale(LC_NUMERIC, "C");
    const QMutexLocker lock(&optionsMutex);
    if (!chosenOptions)
        chosenOptions = MpvOptions::fromEnvironment();
}

void MpvBackend::ensureInitialized() {
    // libmpv refuses to create a handle unless numbers are formatted the C way; QGuiApplication
    // adopts the user's locale, so this is re-applied rather than trusted to stay.
    std::setlocale(LC_NUMERIC, "C");
    // The flag is set only after both checks below have passed, so a call after a failed one goes
    // through them again.
    if (initialized)
        return;
    const MpvLibrary* library = MpvLibrary::load();
    if (!library) {
        const QString why = MpvLibrary::error();
        printMissingBanner(QStringLiteral("libmpv with client API %1.x is needed (%2).")
                               .arg(MPV_CLIENT_API_VERSION >> 16)
                               .arg(why)
                               .toLocal8Bit());
        throw VideoBackendError("libmpv could not be loaded: " + why.toStdString());
    }
    const unsigned long version = library->clientApiVersion();
    // The major version sits above the low 16 bits and the minor within them: 0x20003 is 2.3. Only
    // the major parts must match, so a library with another minor version is accepted.
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        printMissingBanner(QStringLiteral("libmpv with client API %1.x is needed (found %2.%3).")
                               .arg(MPV_CLIENT_API_VERSION >> 16)
                               .arg(version >> 16)
                               .arg(version & 0xFFFF)
                               .toLocal8Bit());
        throw VideoBackendError("libmpv client API mismatch: found " +
                                std::to_string(version >> 16) + "." +
                                std::to_string(version & 0xFFFF));
    }
    // Options chosen earlier through setDefaultOptions() survive this call, because prepare()
    // fills them in only when there are none.
    prepare();
    initialized = true;
}

bool MpvBackend::isInitialized() {
    return initialized;
}

MpvOptions MpvBackend::defaultOptions() {
    const QMutexLocker lock(&optionsMutex);
    if (!chosenOptions)
        chosenOptions = MpvOptions::fromEnvironment();
    return *chosenOptions;
}

void MpvBackend::setDefaultOptions(const MpvOptions& options) {
    const QMutexLocker lock(&optionsMutex);
    chosenOptions = options;
}

} // namespace tavelo
