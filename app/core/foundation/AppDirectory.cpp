/*
 * Reads two platform directories once and serves them from a process-wide optional that init()
 * fills. Both getters go through require(), so init() has to run first.
 */
#include "foundation/AppDirectory.h"

#include <QDir>
#include <QStandardPaths>
#include <optional>
#include <stdexcept>

namespace tavelo {
namespace {
struct Paths {
    QString temp;
    QString cache;
};
std::optional<Paths>& paths() {
    static std::optional<Paths> value;
    return value;
}
const Paths& require() {
    // An empty optional means init() has not run; throwing here keeps callers from building file
    // names on an empty path.
    if (!paths())
        throw std::logic_error("AppDirectory has not been initialized (call AppDirectory::init)");
    return *paths();
}
} // namespace

void AppDirectory::init() {
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // mkpath() also creates missing parents and accepts a directory that already exists.
    QDir().mkpath(cache);
    paths() = Paths{temp, cache};
}

QString AppDirectory::tempPath() {
    return require().temp;
}
QString AppDirectory::cachePath() {
    return require().cache;
}
bool AppDirectory::isInitialized() {
    return paths().has_value();
}

} // namespace tavelo
