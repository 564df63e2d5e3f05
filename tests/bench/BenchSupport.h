#pragma once
// Small measuring helpers shared by the benchmark binaries.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace tavelo::bench {

// CPU time of this thread: on a shared machine it shows what an operation costs when it is not
// waiting for a core.
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// User plus system CPU seconds of RUSAGE_SELF or RUSAGE_CHILDREN.
inline double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Runs the event loop until `done` or the time-out; false on time-out.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Waits in the event loop, woken by events and a check every 2 ms: a loop that polls without
// sleeping would itself cost a good part of a core and be counted as the measured page's CPU.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

// Lets the event loop run for `ms`.
inline void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The machine's load when a figure was taken, printed beside it (this class of machine is shared).
inline QByteArray loadAverage() {
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("?");
}

// "--rounds N" (at least 1), the only argument of the app-driving benchmarks; nullopt after
// printing `usage` for anything else.
inline std::optional<int> roundsArgument(const QStringList& args, int defaultRounds,
                                         const char* usage) {
    int rounds = defaultRounds;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) {
            rounds = std::max(1, args[++i].toInt());
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            return std::nullopt;
        }
    }
    return rounds;
}

// A fixed key for the encrypted boxes the benchmarks fill: they time the store, not the keychain.
inline const QByteArray kBoxKey =
    QByteArray::fromHex("6a0f5c1e3b2d4a7988c7b6a5f4e3d2c1b0a99887766554433221100ffeeddccb");

// The command line of a benchmark that fills boxes: `--dir DIR` and `--entries N`.
struct BoxBenchArguments {
    QString dir; // empty: a temporary folder
    int entries = 0;
};

inline BoxBenchArguments boxBenchArguments(const QStringList& args, int defaultEntries) {
    BoxBenchArguments parsed{QString(), defaultEntries};
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir"))
            parsed.dir = args[++i];
        else if (args[i] == QLatin1String("--entries"))
            parsed.entries = args[++i].toInt();
    }
    return parsed;
}

// Runs `run(folder, place)` in `dir` (a temporary folder when empty) as "disk", then, where the
// machine has /dev/shm, in a fresh folder there named after `name` as "memory (/dev/shm)": a disk
// flush costs nothing there, so the second run shows the part the code itself costs.
inline void
onDiskAndInMemory(const QString& dir, const QString& name,
                  const std::function<void(const QString& folder, const QByteArray& place)>& run) {
    const QTemporaryDir temp;
    run(dir.isEmpty() ? temp.path() : dir, QByteArrayLiteral("disk"));
    if (QDir(QStringLiteral("/dev/shm")).exists()) {
        const QTemporaryDir shm(QStringLiteral("/dev/shm/") + name + QStringLiteral("-XXXXXX"));
        run(shm.path(), QByteArrayLiteral("memory (/dev/shm)"));
    }
}

} // namespace tavelo::bench
