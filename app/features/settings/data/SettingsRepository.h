#pragma once

#include <QString>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace tavelo {

// The user's preferences in the encrypted `settings_box`, every value a text; a missing key reads
// as its default. Stateless: each call reads or writes the open box.
//
//     const QString theme = repository.getTheme();      // "Dark" on a first run
//     co_await repository.saveTheme(QStringLiteral("Light"));
class SettingsRepository {
public:
    static inline const QString kThemeKey = QStringLiteral("settings_theme");
    static inline const QString kAccentNameKey = QStringLiteral("settings_accent_name");
    static inline const QString kAutoDeleteKey = QStringLiteral("settings_auto_delete");
    static inline const QString kQualityKey = QStringLiteral("settings_quality");
    static inline const QString kSeekKey = QStringLiteral("settings_seek");

    static inline const QString kDefaultTheme = QStringLiteral("Dark");
    static inline const QString kDefaultAccentName = QStringLiteral("Neon Green");
    static inline const QString kDefaultAutoDelete = QStringLiteral("Never");
    static inline const QString kDefaultQuality = QStringLiteral("Auto (Adaptive)");
    static inline const QString kDefaultSeek = QStringLiteral("10 seconds");

    // A stored value that is not a text, or a box that is not open.
    class ReadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The stored value or the default; throw ReadError.
    QString getTheme() const { return read(kThemeKey, kDefaultTheme); }
    QString getAccentColorName() const { return read(kAccentNameKey, kDefaultAccentName); }
    QString getAutoDelete() const { return read(kAutoDeleteKey, kDefaultAutoDelete); }
    QString getDefaultQuality() const { return read(kQualityKey, kDefaultQuality); }
    QString getSeekDuration() const { return read(kSeekKey, kDefaultSeek); }

    // Complete once the value is on the disk; throw when it cannot be stored.
    QCoro::Task<> saveTheme(QString theme) { return write(kThemeKey, std::move(theme)); }
    QCoro::Task<> saveAccentColorName(QString name) {
        return write(kAccentNameKey, std::move(name));
    }
    QCoro::Task<> saveAutoDelete(QString choice) {
        return write(kAutoDeleteKey, std::move(choice));
    }

private:
    QString read(const QString& key, const QString& defaultValue) const;
    QCoro::Task<> write(QString key, QString value);
};

} // namespace tavelo
