/*
 * Starts an Xvfb server on an unused display number and reads its screen from the framebuffer file
 * it keeps in a temporary folder. The constructor sets the name only once the server's socket
 * exists, and an empty name makes grab() return null images. Each grab parses the dump header
 * afresh; the area overload and waitUntilStill() build on it. The destructor stops the server.
 */
#include "OwnDisplay.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <cstring>
#include <unistd.h>

namespace tavelo::test {

namespace {

// The X window dump header Xvfb writes in front of the pixels (big-endian 32-bit fields).
enum XwdField {
    kHeaderSize = 0,
    kVersion = 1,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kColours = 19,
    kFieldCount = 25,
};
constexpr quint32 kXwdVersion = 7;
constexpr qsizetype kXwdColourSize = 12;

} // namespace

OwnDisplay::OwnDisplay(QSize size)
    : size_(size) {
    const QString geometry = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
    for (int attempt = 0; attempt < 20 && name_.isEmpty() && frames_.isValid(); ++attempt) {
        // Numbers stay within 200 to 899, and the process id spreads tests that run side by side.
        // Process 1000 tries 500 first, then 537.
        const int number = 200 + (::getpid() + attempt * 37) % 700;
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                       QStringLiteral("0"), geometry, QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-fbdir"), frames_.path()});
        if (!server_.waitForStarted(10000))
            continue;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        // Waits up to 200 × 50 ms = 10 s for the socket, and gives up early when the server exits,
        // as it does when another one took the number first.
        for (int i = 0; i < 200 && server_.state() == QProcess::Running; ++i) {
            if (QFile::exists(socket)) {
                name_ = QStringLiteral(":%1").arg(number);
                break;
            }
            QThread::msleep(50);
        }
        // A QProcess cannot be started again while it runs, so a server without a socket has to go
        // before the next attempt.
        if (name_.isEmpty() && server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(3000);
        }
    }
}

OwnDisplay::~OwnDisplay() {
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(3000);
        }
    }
}

QImage OwnDisplay::grab() const {
    if (name_.isEmpty())
        return {};
    QFile file(frames_.filePath(QStringLiteral("Xvfb_screen0")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < kFieldCount * 4)
        return {};
    const auto field = [&data](int index) {
        return qFromBigEndian<quint32>(data.constData() + index * 4);
    };
    const qsizetype width = field(kWidth), height = field(kHeight);
    const qsizetype stride = field(kBytesPerLine);
    // The pixels follow the header and the colour table: a 160-byte header and 256 colours put
    // them at 160 + 256 × 12 = 3232.
    const qsizetype start = qsizetype(field(kHeaderSize)) + field(kColours) * kXwdColourSize;
    // A 24-bit screen is kept as 32-bit little-endian pixels: QImage's RGB32 row for row.
    if (field(kVersion) != kXwdVersion || field(kBitsPerPixel) != 32 || field(kByteOrder) != 0 ||
        stride < width * 4 || start + stride * height > data.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    // Copied by row because the dump's stride may be longer than the image's.
    for (qsizetype y = 0; y < height; ++y)
        std::memcpy(image.scanLine(int(y)), data.constData() + start + y * stride, width * 4);
    return image;
}

QImage OwnDisplay::grab(const QRect& area) const {
    const QImage screen = grab();
    return screen.isNull() ? screen : screen.copy(area);
}

bool OwnDisplay::waitUntilStill(const QRect& area, int quietMs, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    QImage last = grab(area);
    while (!deadline.hasExpired()) {
        QThread::msleep(quietMs);
        QImage now = grab(area);
        // Two failed grabs are both null and would compare equal, so a null picture never counts
        // as still.
        if (!now.isNull() && now == last)
            return true;
        last = std::move(now);
    }
    return false;
}

} // namespace tavelo::test
