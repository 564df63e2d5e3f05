#pragma once

#include <QString>

namespace tavelo {

// What the platform knows about the installed package.
class PackageInfo {
public:
    // The application's own version ("1.1.5"): the one the host announced to Qt, else the one
    // this module was built as.
    static QString version();
};

} // namespace tavelo
