#pragma once

#include <QString>
#include <functional>

namespace tavelo {

class IsTvNative;

// The facade every screen asks: each call asks the platform again; only the platform instance is
// cached for the process.
class IsTvFfi {
public:
    bool isTv() const;

    // The cached platform instance (created on first use).
    static IsTvNative& instance();
    // Tests point the instance at another library file (or a missing one).
    static void resetInstance(const QString& libraryPath = QString());
};

} // namespace tavelo
