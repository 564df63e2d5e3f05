#include "platform/MemoryRelease.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavelo {

void MemoryRelease::afterTeardown() {
    static bool pending = false;
    // Nothing to wait for once the app itself is going.
    if (pending || !QCoreApplication::instance() || QCoreApplication::closingDown())
        return;
    pending = true;
    QTimer::singleShot(kDelayMs, QCoreApplication::instance(), [] {
        pending = false;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

} // namespace tavelo
