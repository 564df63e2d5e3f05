#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

namespace tavelo::test {

// An Xvfb display of the test's own (xvfb-run hides its display number, and the test has to press
// keys on it and look at it). The screen is kept in a memory-mapped file, so grab() reads what the
// display shows without a round trip through the X server or the app.
//
//     OwnDisplay display;
//     ASSERT_FALSE(display.name().isEmpty());
//     ... start the app with DISPLAY=display.name() ...
//     const QImage screen = display.grab();
class OwnDisplay {
public:
    explicit OwnDisplay(QSize size = QSize(1920, 1080));
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // ":N", or "" when no server could be started.
    QString name() const { return name_; }
    QSize size() const { return size_; }

    // The whole screen now (null when the server is gone or the file cannot be read), or the part
    // inside `area`.
    QImage grab() const;
    QImage grab(const QRect& area) const;

    // Waits until `area` looks the same in two grabs `quietMs` apart: the animations of a page
    // that has been drawn are over. False when it still changes at `timeoutMs`.
    bool waitUntilStill(const QRect& area, int quietMs, int timeoutMs) const;

private:
    QTemporaryDir frames_;
    QProcess server_;
    QString name_;
    QSize size_;
};

} // namespace tavelo::test
