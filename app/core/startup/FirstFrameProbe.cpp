/*
 * Reports on start-up from inside the running window. watch() waits for the first swapped frame,
 * then prints its time and later the memory use to stderr, saves a screenshot that ends the
 * process, or does both. With neither requested it connects nothing.
 */
#include "FirstFrameProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace tavelo {
namespace {
// Reads the resident memory from Linux's /proc: "VmRSS:   20480 kB" loses its label, is trimmed
// and split, and gives 20480. Returns -1 where the file or the line is absent.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
} // namespace

void FirstFrameProbe::watch(QQuickWindow* window, const QString& capturePath, int captureAfterMs) {
    const bool report = qEnvironmentVariableIntValue("TAVELO_REPORT_FIRST_FRAME") == 1;
    if (!report && capturePath.isEmpty())
        return;
    // The handle is shared because the lambda must hold it before connect() has returned it. The
    // queued connection matters as well: frameSwapped can come from the render thread, while the
    // timers and the grab belong on the window's thread.
    auto done = std::make_shared<QMetaObject::Connection>();
    *done = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, report, capturePath, captureAfterMs, done]() {
            QObject::disconnect(*done);
            if (report) {
                std::fprintf(stderr, "[FirstFrameProbe] first frame epoch_ms=%lld\n",
                             static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                // Memory is read once the frame has settled.
                QTimer::singleShot(200, window, [] {
                    std::fprintf(stderr, "[FirstFrameProbe] rss_kib=%ld\n", residentKiB());
                });
            }
            if (!capturePath.isEmpty()) {
                // With the window as context, the timer is dropped if the window is destroyed
                // first.
                QTimer::singleShot(captureAfterMs, window, [window, capturePath]() {
                    const QImage image = window->grabWindow();
                    const bool saved = image.save(capturePath, "PNG");
                    if (!saved)
                        std::fprintf(stderr, "[FirstFrameProbe] could not save %s\n",
                                     qPrintable(capturePath));
                    QCoreApplication::exit(saved ? 0 : 1);
                });
            }
        },
        Qt::QueuedConnection);
}

} // namespace tavelo
