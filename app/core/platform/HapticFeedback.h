#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The taps that accompany most actions: light for choices and opening, medium for removals and
// toggles, a selection tick for pickers and the television header. Desktops and televisions have
// no vibration motor, so a tap is only counted (tests read the counts).
//
//     QML:  onClicked: { Haptics.light(); bloc.changeType("tv") }
//     C++:  HapticFeedback::lightImpact();
class HapticFeedback : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Haptics)
    QML_SINGLETON
public:
    enum class Kind { Light, Medium, Selection };

    using QObject::QObject;

    static void lightImpact() { tap(Kind::Light); }
    static void mediumImpact() { tap(Kind::Medium); }
    static void selectionClick() { tap(Kind::Selection); }
    static int count(Kind kind);
    static int lightImpactCount() { return count(Kind::Light); }

    Q_INVOKABLE void light() const { lightImpact(); }
    Q_INVOKABLE void medium() const { mediumImpact(); }
    Q_INVOKABLE void selection() const { selectionClick(); }
    // Taps of every kind so far.
    Q_INVOKABLE int total() const;

private:
    static void tap(Kind kind);
};

} // namespace tavelo
