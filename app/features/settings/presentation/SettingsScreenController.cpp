/*
 * Fills in two texts once QML has completed the object: the version, read at once, and the disk
 * usage, summed on a worker thread. A measurement shows a placeholder, starts the thread and takes
 * the answer back when the thread finishes. A generation number ties each answer to its request.
 */
#include "settings/presentation/SettingsScreenController.h"

#include "foundation/BuildSettings.h"
#include "foundation/Logging.h"
#include "foundation/PackageInfo.h"
#include "settings/data/DiskUsage.h"
#include "storage/DiskSpace.h"

#include <QThread>
#include <memory>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcSettingsScreen, "tavelo.settings.SettingsScreenController")
} // namespace

namespace tavelo {

SettingsScreenController::SettingsScreenController(QObject* parent)
    : QObject(parent) {}

QString SettingsScreenController::packageVersionText() {
    return QStringLiteral("v") + PackageInfo::version() + QStringLiteral(" (") +
           BuildSettings::buildNumber() + QLatin1Char(')');
}

void SettingsScreenController::componentComplete() {
    measureDiskUsage();
    versionText_ = packageVersionText();
    Q_EMIT versionTextChanged();
}

void SettingsScreenController::setDiskUsageText(const QString& text) {
    diskUsageText_ = text;
    Q_EMIT diskUsageTextChanged();
}

void SettingsScreenController::measureDiskUsage() {
    // With runs 1 and 2 under way generation_ is 2, so the end of run 1 compares 1 with 2 and
    // changes nothing; `measuring` stays true until run 2 ends.
    const int generation = ++generation_;
    // Set before the text, here and below, because `measuring` has no signal of its own and is
    // announced by diskUsageTextChanged.
    measuring_ = true;
    setDiskUsageText(QStringLiteral("Calculating..."));

    QStringList directories;
    try {
        directories = DiskUsage::appDirectories();
    } catch (const std::exception& e) {
        qCWarning(lcSettingsScreen).noquote() << "Cannot measure disk usage:" << e.what();
        measuring_ = false;
        setDiskUsageText(QStringLiteral("Unknown"));
        return;
    }
    // The walk runs on its own thread, which deletes itself; the screen hears the result only
    // while it exists (the connection's context) and only for its latest request.
    auto result = std::make_shared<std::optional<qint64>>();
    QThread* worker = QThread::create([directories, result] {
        // An exception that left the thread's function would end the process, so a failure travels
        // as an empty result and is shown as "Unknown".
        try {
            *result = DiskSpace::totalBytes(directories);
        } catch (...) {
            result->reset();
        }
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // The worker has written the result before it emits finished, so the shared value needs no
    // lock.
    connect(worker, &QThread::finished, this, [this, generation, result] {
        if (generation != generation_)
            return;
        measuring_ = false;
        setDiskUsageText(*result ? DiskSpace::formatBytes(**result) : QStringLiteral("Unknown"));
    });
    worker->start(QThread::LowPriority);
}

} // namespace tavelo
