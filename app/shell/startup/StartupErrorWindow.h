#pragma once

#include <QString>

namespace tavelo {

// Why start-up stopped, in a small window of its own (besides the line on stderr), for a user who
// started the app from a menu and sees no terminal. Shown until the user closes it.
class StartupErrorWindow {
public:
    // False where no window can be seen (the offscreen and minimal platforms) or when
    // TAVELO_STARTUP_ERROR_WINDOW=0 asks for none (scripts and tests that only read stderr).
    static bool canShow();

    // Shows `message` and returns when the window is closed. With `capturePath`, the window is
    // saved there as a PNG once drawn and then closed (the --capture option).
    static void show(const QString& message, const QString& capturePath = {});
};

} // namespace tavelo
