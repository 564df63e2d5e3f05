/*
 * Reads and writes text settings by key in the settings box, reporting read failures as ReadError.
 */
#include "settings/data/SettingsRepository.h"

#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

namespace {
Q_LOGGING_CATEGORY(lcSettingsRepository, "tavelo.settings.SettingsRepository")
} // namespace

namespace tavelo {

QString SettingsRepository::read(const QString& key, const QString& defaultValue) const {
    try {
        const QVariant stored = Boxes::box(BoxNames::settings).get(key);
        if (!stored.isValid())
            return defaultValue;
        // A missing key gives the default, but a value of another type is an error.
        if (stored.typeId() != QMetaType::QString)
            throw ReadError("stored value of " + key.toStdString() + " is not a text");
        return stored.toString();
    } catch (const ReadError&) {
        // Passed on unchanged so that the handler below does not wrap it again.
        throw;
    } catch (const std::exception& e) {
        throw ReadError(e.what());
    }
}

// Nothing is caught here: a failed put reaches whoever awaits the task.
QCoro::Task<> SettingsRepository::write(QString key, QString value) {
    // The box writes through to the disk before put() returns.
    Boxes::box(BoxNames::settings).put(key, value);
    qCDebug(lcSettingsRepository).noquote() << "Saved" << key;
    co_return;
}

} // namespace tavelo
