/*
 * Keeps the accent colours in one fixed list and looks them up by exact, case-sensitive name, so
 * the picker's rows and the lookup of a stored name draw on the same entries.
 */
#include "settings/presentation/AccentColors.h"

namespace tavelo {

const QList<AccentColors::Entry>& AccentColors::table() {
    static const QList<Entry> entries{
        {QStringLiteral("Neon Green"), QColor(0x69, 0xF0, 0xAE)},
        {QStringLiteral("Vibrant Orange"), QColor(0xFF, 0x5A, 0x26)},
        {QStringLiteral("Ocean Blue"), QColor(0x21, 0x96, 0xF3)},
        {QStringLiteral("Amethyst Purple"), QColor(0x9C, 0x27, 0xB0)},
        {QStringLiteral("Crimson Red"), QColor(0xE5, 0x39, 0x35)},
        {QStringLiteral("Golden Yellow"), QColor(0xFF, 0xC1, 0x07)},
    };
    return entries;
}

std::optional<QColor> AccentColors::find(const QString& name) {
    for (const Entry& entry : table())
        if (entry.name == name)
            return entry.color;
    return std::nullopt;
}

QColor AccentColors::defaultColor() {
    // The fallback is whatever entry stands first, so a reordering changes it.
    // SettingsState::initial() and SettingsRepository::kDefaultAccentName spell out the same
    // choice separately and have to be changed with it.
    return table().front().color;
}

} // namespace tavelo
