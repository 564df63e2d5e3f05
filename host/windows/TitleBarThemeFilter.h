// Keeps the title bar of every top-level window in line with the Windows app mode: applied when
// the window's native window is created, and again after each colourisation change.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace tavelo::win32 {

class TitleBarThemeFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // Watches `application` (its windows' events and its native messages) until destroyed.
    explicit TitleBarThemeFilter(QCoreApplication* application);
    ~TitleBarThemeFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoreApplication* application_;
};

} // namespace tavelo::win32
