// bench_soak [--minutes N]
//
// A television user for N minutes (60 by default): from the home page's hero to its film's page,
// the native player for ten seconds, back to the page and home, then along the genre chips and
// back up.
// After every round the app's resident memory, open file descriptors and threads are read from
// /proc; at the end the least-squares slope of each over the rounds after the first two (which
// fill caches) tells whether anything grows. Run inside scripts/with-keyring; the app gets a
// display of its own.
#include "../BenchSupport.h"
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "RunningApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>
#include <vector>

using namespace tavelo::test;
using Key = FakeRemote::Key;

namespace {

constexpr int kStepMs = 60000;
constexpr int kPlayMs = 10000;

struct Sample {
    double minutes = 0;
    double rssMiB = 0;
    double fds = 0;
    double threads = 0;
};

Sample sample(qint64 pid, double minutes) {
    Sample s;
    s.minutes = minutes;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    QFile status(proc + QStringLiteral("/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                s.rssMiB = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
            else if (line.startsWith("Threads:"))
                s.threads = line.mid(8).trimmed().toDouble();
        }
    }
    s.fds = QDir(proc + QStringLiteral("/fd")).entryList(QDir::Files | QDir::System).size();
    return s;
}

// Least-squares slope of `value` per hour.
double slopePerHour(const std::vector<Sample>& samples, double Sample::*value) {
    const double n = double(samples.size());
    if (n < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Sample& s : samples) {
        const double x = s.minutes / 60.0;
        sx += x;
        sy += s.*value;
        sxx += x * x;
        sxy += x * (s.*value);
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// The app's own events: unlike catalogue requests, never answered from its response cache.
RemoteDrivenApp::LinePredicate isEvent(const QString& name) {
    return [name](const QJsonObject& line) {
        const QJsonObject body =
            QJsonDocument::fromJson(line.value(QStringLiteral("body")).toString().toUtf8())
                .object();
        return body.value(QStringLiteral("event")).toString() == name;
    };
}

// One round; false (with what failed) when the app did not follow.
bool round(RemoteDrivenApp& tv, QString& failed) {
    qsizetype mark = tv.logMark();
    if (!tv.press(Key::Select) ||
        tv.waitForRequest(mark, isEvent(QStringLiteral("media_view")), kStepMs).isEmpty()) {
        failed = QStringLiteral("no film page");
        return false;
    }
    tv.settle();
    tv.press(Key::Select); // the source selector
    tv.settle();
    mark = tv.logMark();
    tv.press(Key::Select); // the native player
    if (tv.waitForRequest(mark, isEvent(QStringLiteral("play_start")), kStepMs).isEmpty()) {
        failed = QStringLiteral("no player");
        return false;
    }
    tv.waitForVideo(QStringLiteral("soak_player"), kStepMs);
    QThread::msleep(kPlayMs);
    tv.press(Key::Back); // the film's page
    tv.settle();
    tv.press(Key::Back); // home
    tv.settle();
    // Along the genre chips and back up to "Watch Now".
    for (const Key key : {Key::Down, Key::Right, Key::Right, Key::Right, Key::Left, Key::Left,
                          Key::Left, Key::Up}) {
        tv.press(key);
        QThread::msleep(300);
    }
    tv.settle();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double minutes = 60;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--minutes") && i + 1 < args.size()) {
            minutes = std::max(1.0, args[++i].toDouble());
        } else {
            std::fprintf(stderr, "usage: bench_soak [--minutes N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "run it inside scripts/with-keyring\n");
        return 2;
    }
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    tv.home().shareCallerKeyring(); // so the process started is the app itself
    if (!tv.startAtHome()) {
        std::fprintf(stderr, "the app did not reach its home page: %s\n", qPrintable(tv.problem()));
        return 1;
    }
    const qint64 pid = tv.app()->pid();
    std::printf("Soak of %.0f minutes, app pid %lld. %s\n", minutes, static_cast<long long>(pid),
                tavelo::bench::loadAverage().constData());
    std::printf("%6s %8s %10s %6s %8s\n", "round", "minute", "RSS MiB", "fds", "threads");
    QElapsedTimer clock;
    clock.start();
    std::vector<Sample> samples;
    int failures = 0;
    for (int n = 1; clock.elapsed() < qint64(minutes * 60000); ++n) {
        QString failed;
        if (!round(tv, failed)) {
            ++failures;
            tv.shot(QStringLiteral("soak_failed_%1").arg(n));
            std::printf("round %d: %s; back home\n", n, qPrintable(failed));
            for (int i = 0; i < 3; ++i)
                tv.press(Key::Back);
            tv.settle();
        }
        if (!tv.app()->running()) {
            std::printf("the app ended during round %d\n%s\n", n, qPrintable(tv.output()));
            return 1;
        }
        const Sample s = sample(pid, double(clock.elapsed()) / 60000.0);
        std::printf("%6d %8.1f %10.1f %6.0f %8.0f\n", n, s.minutes, s.rssMiB, s.fds, s.threads);
        std::fflush(stdout);
        if (n > 2)
            samples.push_back(s);
    }
    std::printf("\nRounds measured: %zu (after 2 warm-up rounds), %d did not follow\n",
                samples.size(), failures);
    std::printf("  RSS     slope %+8.1f MiB per hour\n", slopePerHour(samples, &Sample::rssMiB));
    std::printf("  fds     slope %+8.1f per hour\n", slopePerHour(samples, &Sample::fds));
    std::printf("  threads slope %+8.1f per hour\n", slopePerHour(samples, &Sample::threads));
    const bool ended = tv.quit(kStepMs);
    std::printf("The app %s.\n", ended ? "ended cleanly" : "did not end when its window closed");
    return ended ? 0 : 1;
}
