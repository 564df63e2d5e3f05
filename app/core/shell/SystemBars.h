#pragma once

#include <QObject>
#include <QQmlEngine>

namespace tavelo {

// The shell's say over the system bars: transparent, with icons that read on the current theme
// (light icons on a dark theme, dark ones on a light theme).
class SystemBars : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SystemBars* instance();
    static SystemBars* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void applyFor(bool darkTheme);

private:
    explicit SystemBars(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
