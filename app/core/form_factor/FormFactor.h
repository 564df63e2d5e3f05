#pragma once

#include <QObject>
#include <QQmlEngine>

namespace tavelo {

// The layout choice shared by the shell and every screen with phone, desktop and television forms.
class FormFactor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isTv READ isTv NOTIFY isTvChanged)
public:
    enum class Layout { Phone, Desktop, Tv };
    Q_ENUM(Layout)

    static constexpr double kDesktopMinWidthExclusive = 1000.0;

    // Television first; else wider than 1000 logical pixels is desktop; else phone.
    static Layout layoutFor(bool isTv, double width);

    static FormFactor* instance();
    static FormFactor* create(QQmlEngine*, QJSEngine*);

    bool isTv() const { return isTv_; }
    // Recorded once at start-up from the detection library (or set by tests).
    void setIsTv(bool tv);

    Q_INVOKABLE tavelo::FormFactor::Layout layout(double width) const { return layoutFor(isTv_, width); }
    Q_INVOKABLE bool isDesktopWidth(double width) const { return width > kDesktopMinWidthExclusive; }

Q_SIGNALS:
    void isTvChanged();

private:
    explicit FormFactor(QObject* parent = nullptr) : QObject(parent) {}
    bool isTv_ = false;
};

} // namespace tavelo
