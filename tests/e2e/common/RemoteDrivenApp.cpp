/*
 * Ties a private home, an Xvfb display, the remote and the app process together for one test.
 * start() creates the remote and then the app, and attaches the one to the other's window; input
 * goes through the remote, while waits read either the backend's request log or the screen.
 * Failures in starting or in input leave their reason in problem_. The free functions at the end
 * interpret log lines and measure pictures for the waits and the tests.
 */
#include "RemoteDrivenApp.h"

#include "DemoBackend.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cstdlib>

namespace tavelo::test {

namespace {
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

RemoteDrivenApp::RemoteDrivenApp(const DemoBackend& backend, QSize screen)
    : backend_(backend)
    , display_(screen) {
    home_.writeConfig(readAll(backend.envPath()));
    home_.setTelevision(true);
    // Software decoding and no sound card: the same picture on every machine.
    home_.setEnvironment(QStringLiteral("TAVELO_MPV_HWDEC"), QStringLiteral("no"));
    home_.setEnvironment(QStringLiteral("TAVELO_MPV_AO"), QStringLiteral("null"));
}

RemoteDrivenApp::~RemoteDrivenApp() = default;

bool RemoteDrivenApp::start(const QStringList& arguments) {
    if (display_.name().isEmpty()) {
        problem_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    remote_ = std::make_unique<FakeRemote>(display_.name());
    if (!remote_->ready()) {
        problem_ = remote_->problem();
        return false;
    }
    // The new app is launched before the assignment destroys the previous RunningApp, so a restart
    // has to come after quit(), or two apps share the home and the display for a moment.
    app_ = std::make_unique<RunningApp>(home_, display_.name(), arguments);
    // An ASan build on two shared cores takes its time to show the first window.
    if (!remote_->attach(QStringLiteral("Tavelo"), 180000)) {
        problem_ = remote_->problem() + QStringLiteral("\n") + app_->output();
        return false;
    }
    return true;
}

bool RemoteDrivenApp::startAtHome() {
    if (!start())
        return false;
    const auto seriesRow = [](const QJsonObject& line) {
        return pathOf(line) == QLatin1String("/3/discover/tv");
    };
    if (waitForRequest(0, seriesRow, kRemoteStepTimeoutMs).isEmpty()) {
        problem_ = QStringLiteral("the home page never asked for its rows\n") + output();
        return false;
    }
    settle();
    return true;
}

bool RemoteDrivenApp::press(FakeRemote::Key key) {
    if (!remote_ || !remote_->press(key)) {
        problem_ = remote_ ? remote_->problem() : QStringLiteral("not started");
        return false;
    }
    return true;
}

bool RemoteDrivenApp::tap(QPoint point) {
    if (!remote_ || !remote_->click(point)) {
        problem_ = remote_ ? remote_->problem() : QStringLiteral("not started");
        return false;
    }
    return true;
}

bool RemoteDrivenApp::swipe(QPoint from, QPoint to) {
    if (!remote_ || !remote_->drag(from, to)) {
        problem_ = remote_ ? remote_->problem() : QStringLiteral("not started");
        return false;
    }
    return true;
}

qsizetype RemoteDrivenApp::logMark() const {
    return backend_.logLines().size();
}

QJsonObject RemoteDrivenApp::waitForRequest(qsizetype from, const LinePredicate& predicate,
                                            int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The log is fetched and searched again from the mark in each round, so the predicate can
        // see the same line many times and should not keep state. The search comes before the
        // deadline check, which gives even a zero timeout one look.
        const QList<QJsonObject> lines = backend_.logLines();
        for (qsizetype i = from; i < lines.size(); ++i)
            if (predicate(lines[i]))
                return lines[i];
        // An app that has exited sends no more requests, so the wait ends without using up its
        // timeout.
        if (deadline.hasExpired() || (app_ && !app_->running()))
            return {};
        QThread::msleep(250);
    }
}

QJsonObject RemoteDrivenApp::waitForStreamsRequest(qsizetype from, int timeoutMs) const {
    return waitForRequest(
        from,
        [](const QJsonObject& line) {
            return line.value(QStringLiteral("service")) == QLatin1String("media") &&
                   pathOf(line) == QLatin1String("/api/moviebox/streams");
        },
        timeoutMs);
}

QImage RemoteDrivenApp::waitForVideo(const QString& name, int timeoutMs) const {
    QImage picture;
    // The pause sits in the loop's step, so a picture that is busy enough is returned without
    // delay. On a timeout the last picture is kept and returned, and the caller has to check it.
    for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired(); QThread::msleep(500)) {
        picture = window();
        if (busyShare(picture) > 0.5)
            break;
    }
    keepArtifact(picture, name);
    return picture;
}

QImage RemoteDrivenApp::window() const {
    const QRect area = remote_ ? remote_->windowGeometry() : QRect();
    return area.isEmpty() ? QImage() : display_.grab(area);
}

bool RemoteDrivenApp::settle(int quietMs, int timeoutMs) const {
    const QRect area = remote_ ? remote_->windowGeometry() : QRect();
    // Without an attached window there is nothing to watch, and the answer is false at once.
    return !area.isEmpty() && display_.waitUntilStill(area, quietMs, timeoutMs);
}

QImage RemoteDrivenApp::shot(const QString& name) const {
    const QImage image = window();
    keepArtifact(image, name);
    return image;
}

bool RemoteDrivenApp::quit(int timeoutMs) {
    if (!app_)
        return false;
    if (remote_)
        remote_->requestClose();
    // app_ is kept after the exit, so output() still works for failure messages. A forced stop
    // returns false even though the app has ended by then.
    if (app_->waitForExit(timeoutMs))
        return true;
    app_->stop();
    return false;
}

QString RemoteDrivenApp::output() const {
    return app_ ? app_->output() : QString();
}

QString pathOf(const QJsonObject& line) {
    return line.value(QStringLiteral("path")).toString();
}

int detailsIdOf(const QJsonObject& line, QLatin1String kind) {
    const QString prefix = QStringLiteral("/3/") + kind + QLatin1Char('/');
    const QString path = pathOf(line);
    if (!path.startsWith(prefix))
        return 0;
    // The whole rest of the path must be a number: "/3/movie/300011" gives 300011 for "movie",
    // while "/3/movie/300011/credits" gives 0.
    bool number = false;
    const int id = QStringView(path).mid(prefix.size()).toInt(&number);
    return number ? id : 0;
}

double busyShare(const QImage& image) {
    if (image.isNull())
        return 0;
    // Half the width and half the height around the middle, sampled every 8 pixels: 1920×1080
    // gives 120 × 68 = 8160 samples.
    const QRect centre(image.width() / 4, image.height() / 4, image.width() / 2,
                       image.height() / 2);
    int busy = 0, total = 0;
    for (int y = centre.top(); y < centre.bottom(); y += 8) {
        for (int x = centre.left(); x < centre.right(); x += 8) {
            const QColor c = image.pixelColor(x, y);
            // The channel sum must exceed 60, so a dark grey of 20, 20, 20 still counts as black.
            busy += c.red() + c.green() + c.blue() > 60;
            ++total;
        }
    }
    return total ? double(busy) / total : 0;
}

double changedShare(const QImage& before, const QImage& after) {
    if (before.isNull() || before.size() != after.size())
        return 1;
    int changed = 0, total = 0;
    for (int y = 0; y < before.height(); y += 4) {
        for (int x = 0; x < before.width(); x += 4) {
            const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
            // The three channel differences are added: a grey shift of 8 per channel gives 24 and
            // is ignored, a shift of 9 gives 27 and counts.
            changed += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                           std::abs(a.blue() - b.blue()) >
                       24;
            ++total;
        }
    }
    return total ? double(changed) / total : 0;
}

} // namespace tavelo::test
