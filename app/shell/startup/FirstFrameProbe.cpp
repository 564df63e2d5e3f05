/*
 * Reports start-up timings on standard error and can save a screenshot of the window. mark()
 * prints a line with the wall clock and CPU time for one step, while watch() hooks the window's
 * swap signal and acts on the first swap alone. That handler takes the time on the render thread,
 * then hands the memory reading and the capture to the window's thread, where timers run them.
 * With neither reporting nor a capture path asked for, watch() connects nothing.
 */
#include "startup/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>
#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace tavelo {
namespace {
// CPU time of the whole process so far (all threads): what start-up costs whatever else the
// machine is doing.
long long cpuMs() {
#if defined(Q_OS_UNIX)
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    // Both parts are cut to whole milliseconds: 2 s and 345678 us give 2000 + 345 = 2345.
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000LL + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#elif defined(Q_OS_WIN)
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    // 100-nanosecond units.
    const auto ms = [](const FILETIME& t) {
        // The two 32-bit halves form one 64-bit count, and 10000 units of 100 ns make a
        // millisecond: 25,000,000 units give 2500.
        return ((static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
#else
    return -1;
#endif
}

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // For a line such as `VmRSS: 51234 kB`, dropping the six-character label, trimming and
        // taking the first word leaves 51234.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
} // namespace

void FirstFrameProbe::mark(const char* step) {
    // Read once, on the first call, so a later change to the variable does not affect mark();
    // watch() reads it afresh on each call.
    static const bool report = qEnvironmentVariableIntValue("TAVELO_REPORT_FIRST_FRAME") == 1;
    if (report)
        std::fprintf(stderr, "[FirstFrameProbe] step %s epoch_ms=%lld cpu_ms=%lld\n", step,
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), cpuMs());
}

void FirstFrameProbe::watch(QQuickWindow* window, const QString& capturePath, int captureAfterMs) {
    const bool report = qEnvironmentVariableIntValue("TAVELO_REPORT_FIRST_FRAME") == 1;
    if (!report && capturePath.isEmpty())
        return;
    // frameSwapped is emitted on the render thread right after the swap: the time is taken there,
    // once, and the rest is queued to the window's thread.
    auto seen = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, report, capturePath, captureAfterMs, seen]() {
            // exchange() returns the earlier value, so one swap gets past this; the connection
            // stays, and later frames stop here.
            if (seen->exchange(true))
                return;
            if (report) {
                std::fprintf(stderr, "[FirstFrameProbe] first frame epoch_ms=%lld cpu_ms=%lld\n",
                             static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), cpuMs());
            }
            QMetaObject::invokeMethod(window, [window, report, capturePath, captureAfterMs]() {
                if (report) {
                    // Memory is read once the frame has settled.
                    QTimer::singleShot(200, window, [] {
                        std::fprintf(stderr, "[FirstFrameProbe] rss_kib=%ld\n", residentKiB());
                    });
                }
                if (!capturePath.isEmpty()) {
                    // The delay counts from the first frame, not from the call to watch();
                    // grabWindow() has to run on the window's thread.
                    QTimer::singleShot(captureAfterMs, window, [window, capturePath]() {
                        const QImage image = window->grabWindow();
                        const bool saved = image.save(capturePath, "PNG");
                        if (!saved)
                            std::fprintf(stderr, "[FirstFrameProbe] could not save %s\n",
                                         qPrintable(capturePath));
                        // The exit code tells the calling script whether the PNG was written.
                        QCoreApplication::exit(saved ? 0 : 1);
                    });
                }
            });
        },
        Qt::DirectConnection);
}

} // namespace tavelo
