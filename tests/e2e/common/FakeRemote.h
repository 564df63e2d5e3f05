#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

namespace tavelo::test {

// The television remote for end-to-end runs: key presses through the X test extension on a
// display without a window manager. libX11 and libXtst are loaded at run time (only their runtime
// libraries are installed, not their headers).
//
// Without a window manager nobody makes sure the app's window gets the keyboard focus: the
// server starts with the focus following the pointer, which Qt does not count as activation (no
// item of the window would have the active focus and every key would be dropped), and only Qt's
// own activation request moves it to the window. So the remote finds the app's top-level window
// by its name, gives it the focus itself when it lacks it, and checks that it still has it before
// every key.
//
//     FakeRemote remote(display.name());
//     ASSERT_TRUE(remote.attach(QStringLiteral("Tavelo"), 60000)) << remote.problem();
//     remote.press(FakeRemote::Key::Select);
class FakeRemote {
public:
    enum class Key { Up, Down, Left, Right, Select, Back };

    explicit FakeRemote(const QString& display);
    ~FakeRemote();
    FakeRemote(const FakeRemote&) = delete;
    FakeRemote& operator=(const FakeRemote&) = delete;

    // The X libraries loaded and the display open.
    bool ready() const { return display_ != nullptr; }
    // What went wrong last, for a test's failure message.
    QString problem() const { return problem_; }

    // Waits until a mapped top-level window named `title` exists, then gives it the keyboard
    // focus. False (see problem()) when none appears in time or the focus does not take.
    bool attach(const QString& title, int timeoutMs);
    // The attached window on the screen (empty before attach()).
    QRect windowGeometry() const;
    // How often the focus had left the window before a key and was given back.
    int focusRestores() const { return focusRestores_; }

    // Presses and releases one key on the attached window. False when the window is gone.
    bool press(Key key);
    // A left click at `point` of the attached window (window coordinates), as a touch on a phone.
    bool click(QPoint point);
    // A finger's swipe from `from` to `to` (window coordinates), pressed the whole way.
    bool drag(QPoint from, QPoint to);
    // Asks the window to close, as a window manager's close button does.
    bool requestClose();

private:
    struct Api;
    bool ensureFocus();
    unsigned long findWindow(const QString& title) const;

    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    std::unique_ptr<Api> api_;
    void* display_ = nullptr;
    unsigned long window_ = 0;
    int focusRestores_ = 0;
    QString problem_;
};

} // namespace tavelo::test
