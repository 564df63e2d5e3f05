#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace tavelo {

// The user's preferences as the app holds them. Immutable: a change is a new value from copyWith.
struct SettingsState {
    QString theme;
    QString accentColorName;
    QColor accentColorValue;
    QString defaultQuality;
    QString seekDuration;
    QString autoDelete;

    // The fields to replace; the others are kept.
    struct Changes {
        std::optional<QString> theme{};
        std::optional<QString> accentColorName{};
        std::optional<QColor> accentColorValue{};
        std::optional<QString> defaultQuality{};
        std::optional<QString> seekDuration{};
        std::optional<QString> autoDelete{};
    };

    static SettingsState initial() {
        return {QStringLiteral("Dark"),       QStringLiteral("Neon Green"),
                QColor(0x69, 0xF0, 0xAE),     QStringLiteral("Auto (Adaptive)"),
                QStringLiteral("10 seconds"), QStringLiteral("Never")};
    }

    SettingsState copyWith(const Changes& changes) const {
        return {changes.theme.value_or(theme),
                changes.accentColorName.value_or(accentColorName),
                changes.accentColorValue.value_or(accentColorValue),
                changes.defaultQuality.value_or(defaultQuality),
                changes.seekDuration.value_or(seekDuration),
                changes.autoDelete.value_or(autoDelete)};
    }

    bool operator==(const SettingsState&) const = default;
};

} // namespace tavelo
