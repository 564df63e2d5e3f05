/*
 * Turns settings events into repository calls and new states. A load reads all five values and
 * then emits once; a change first awaits its write and only then lays the new value over the
 * current state. A failure on either path is logged and leaves the state as it was.
 */
#include "settings/presentation/SettingsBloc.h"

#include "foundation/Logging.h"
#include "settings/presentation/AccentColors.h"

#include <QVariantMap>

namespace {
Q_LOGGING_CATEGORY(lcSettingsBloc, "tavelo.settings.SettingsBloc")
} // namespace

namespace tavelo {

SettingsBloc::SettingsBloc(SettingsRepository& repository, QObject* parent)
    : Bloc(SettingsState::initial(), parent)
    , repository_(repository) {}

QVariantList SettingsBloc::accentColors() {
    QVariantList list;
    for (const AccentColors::Entry& entry : AccentColors::table())
        list.append(QVariantMap{{QStringLiteral("name"), entry.name},
                                {QStringLiteral("color"), entry.color}});
    return list;
}

QStringList SettingsBloc::themeChoices() {
    return {QStringLiteral("Dark"), QStringLiteral("Light"), QStringLiteral("System Default")};
}

QStringList SettingsBloc::autoDeleteChoices() {
    return {QStringLiteral("Never"), QStringLiteral("After 30 Days"),
            QStringLiteral("After 90 Days")};
}

// The event is taken by value, so it lives in the coroutine frame and the pointers from get_if
// stay valid while a save is awaited.
QCoro::Task<> SettingsBloc::handle(SettingsEvent event) {
    if (std::holds_alternative<LoadSettings>(event)) {
        onLoad();
    } else if (const auto* theme = std::get_if<ChangeTheme>(&event)) {
        co_await saveThenEmit(repository_.saveTheme(theme->theme), {.theme = theme->theme});
    } else if (const auto* accent = std::get_if<ChangeAccentColor>(&event)) {
        // Only the name is stored. The colour goes into the state alone, and the next load derives
        // it again from the table, so name and colour should be a pair from that table.
        co_await saveThenEmit(repository_.saveAccentColorName(accent->name),
                              {.accentColorName = accent->name, .accentColorValue = accent->color});
    } else if (const auto* autoDelete = std::get_if<ChangeAutoDelete>(&event)) {
        co_await saveThenEmit(repository_.saveAutoDelete(autoDelete->choice),
                              {.autoDelete = autoDelete->choice});
    }
}

void SettingsBloc::onLoad() {
    try {
        // Each of these reads can throw. The state is touched only after the last one, so a
        // failure never leaves a mixture of loaded and former values.
        const QString theme = repository_.getTheme();
        const QString accentName = repository_.getAccentColorName();
        const QString quality = repository_.getDefaultQuality();
        const QString seek = repository_.getSeekDuration();
        const QString autoDelete = repository_.getAutoDelete();
        // An unknown accent keeps its stored name and draws in the default colour.
        const QColor accent = AccentColors::find(accentName).value_or(AccentColors::defaultColor());
        emitState(state().copyWith({.theme = theme,
                                    .accentColorName = accentName,
                                    .accentColorValue = accent,
                                    .defaultQuality = quality,
                                    .seekDuration = seek,
                                    .autoDelete = autoDelete}));
    } catch (const std::exception& e) {
        qCWarning(lcSettingsBloc).noquote() << "Cannot load the settings:" << e.what();
    }
}

QCoro::Task<> SettingsBloc::saveThenEmit(QCoro::Task<> save, SettingsState::Changes changes) {
    // Taken before the wait, because the bloc may be destroyed during it; state() and emitState()
    // are reached only while the guard holds.
    const Alive guard = alive();
    try {
        // A failed write is rethrown here, so the await has to stay inside the try.
        co_await std::move(save);
    } catch (const std::exception& e) {
        qCWarning(lcSettingsBloc).noquote() << "Cannot save the setting:" << e.what();
        co_return;
    }
    // The changes are laid over the state as it is now, not as it was when the save began, so
    // another setting changed meanwhile is kept.
    if (guard)
        emitState(state().copyWith(changes));
}

} // namespace tavelo
