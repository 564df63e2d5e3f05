#pragma once

#include <QString>

namespace tavelo {

// Two platform directories, set at start-up and read-only afterwards.
class AppDirectory {
public:
    // Asks the platform for the temporary and the application cache directory (creating the
    // latter when needed); called again, reads them anew.
    static void init();
    // Throws std::logic_error before init().
    static QString tempPath();
    static QString cachePath();
    static bool isInitialized();
};

} // namespace tavelo
