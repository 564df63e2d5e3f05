#pragma once

#include "bloc/Bloc.h"
#include "settings/data/SettingsRepository.h"
#include "settings/presentation/SettingsState.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <variant>

namespace tavelo {

struct LoadSettings {};
struct ChangeTheme {
    QString theme;
};
struct ChangeAccentColor {
    QString name;
    QColor color;
};
struct ChangeAutoDelete {
    QString choice;
};
using SettingsEvent = std::variant<LoadSettings, ChangeTheme, ChangeAccentColor, ChangeAutoDelete>;

// The user's preferences for the whole run; the root view builds the theme from it. Each change is
// stored before the state changes, so the app never shows a choice it has not kept.
//
//     QML:  AppControllers.settingsBloc.changeTheme("Light")
//     C++:  bloc.add(ChangeAccentColor{name, color});
class SettingsBloc : public Bloc<SettingsState, SettingsEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the settings controller")
    Q_PROPERTY(QString theme READ theme NOTIFY stateChanged)
    Q_PROPERTY(QString accentColorName READ accentColorName NOTIFY stateChanged)
    Q_PROPERTY(QColor accentColorValue READ accentColorValue NOTIFY stateChanged)
    Q_PROPERTY(QString autoDelete READ autoDelete NOTIFY stateChanged)
    Q_PROPERTY(QString defaultQuality READ defaultQuality NOTIFY stateChanged)
    Q_PROPERTY(QString seekDuration READ seekDuration NOTIFY stateChanged)
    // The accent table for the picker: [{name, color}], in table order.
    Q_PROPERTY(QVariantList accentColors READ accentColors CONSTANT)
    // The choices of the two pickers.
    Q_PROPERTY(QStringList themeChoices READ themeChoices CONSTANT)
    Q_PROPERTY(QStringList autoDeleteChoices READ autoDeleteChoices CONSTANT)

public:
    explicit SettingsBloc(SettingsRepository& repository, QObject* parent = nullptr);

    QString theme() const { return state().theme; }
    QString accentColorName() const { return state().accentColorName; }
    QColor accentColorValue() const { return state().accentColorValue; }
    QString autoDelete() const { return state().autoDelete; }
    QString defaultQuality() const { return state().defaultQuality; }
    QString seekDuration() const { return state().seekDuration; }
    static QVariantList accentColors();
    static QStringList themeChoices();
    static QStringList autoDeleteChoices();

    Q_INVOKABLE void load() { add(LoadSettings{}); }
    Q_INVOKABLE void changeTheme(const QString& theme) { add(ChangeTheme{theme}); }
    Q_INVOKABLE void changeAccentColor(const QString& name, const QColor& color) {
        add(ChangeAccentColor{name, color});
    }
    Q_INVOKABLE void changeAutoDelete(const QString& choice) { add(ChangeAutoDelete{choice}); }

protected:
    QCoro::Task<> handle(SettingsEvent event) override;

private:
    void onLoad();
    // Stores with `save`, then emits `changes`; a failed write keeps the state.
    QCoro::Task<> saveThenEmit(QCoro::Task<> save, SettingsState::Changes changes);

    SettingsRepository& repository_;
};

} // namespace tavelo
