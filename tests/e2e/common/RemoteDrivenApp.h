#pragma once

#include "AppRunner.h"
#include "FakeRemote.h"
#include "OwnDisplay.h"
#include "RunningApp.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <memory>

namespace tavelo::test {

class DemoBackend;

// The television form of the real app against the demo backend, driven like a user drives it:
// on a display of the test's own, with the remote's keys, looked at through the screen. Waits are
// for what the app does (requests in the backend's log, a picture that stopped changing), never
// blind sleeps.
//
//     DemoBackend backend;
//     RemoteDrivenApp tv(backend);
//     ASSERT_TRUE(tv.startAtHome()) << tv.problem();      // the home page, focus on its hero
//     const qsizetype from = tv.logMark();
//     tv.press(FakeRemote::Key::Select);
//     const QJsonObject page = tv.waitForRequest(from, [](const QJsonObject& line) { ... });
class RemoteDrivenApp {
public:
    using LinePredicate = std::function<bool(const QJsonObject&)>;

    // `screen`: the display's size; one smaller than the desktop minimum makes the app fill it in
    // the phone form (with setTelevision(false)).
    explicit RemoteDrivenApp(const DemoBackend& backend, QSize screen = QSize(1920, 1080));
    ~RemoteDrivenApp();

    // The app's private home (folders, configuration, environment) before start().
    AppRunner& home() { return home_; }
    const OwnDisplay& display() const { return display_; }
    FakeRemote& remote() { return *remote_; }
    QString problem() const { return problem_; }

    // Starts the app with `arguments` and gives its window the keyboard focus. False (see
    // problem()) when the display, the window or the focus does not come up.
    bool start(const QStringList& arguments = {});
    // start(), then waits for the home page's rows to be asked for and drawn: the focus is on the
    // hero. False (see problem()) when any of that does not happen.
    bool startAtHome();
    bool press(FakeRemote::Key key);
    // A tap at `point` of the window.
    bool tap(QPoint point);
    bool swipe(QPoint from, QPoint to);

    // How many lines the backend has logged: later waits look only at the lines after it.
    qsizetype logMark() const;
    // The first line after `from` that `predicate` accepts, waiting for it up to `timeoutMs`;
    // an empty object when none came.
    QJsonObject waitForRequest(qsizetype from, const LinePredicate& predicate, int timeoutMs) const;

    // The native player's streams request after `from` (empty when none came in time).
    QJsonObject waitForStreamsRequest(qsizetype from, int timeoutMs) const;

    // The window's picture now.
    QImage window() const;
    // The window's picture once a video frame fills it, or the last one when none did in time
    // (kept as NAME.png in $TAVELO_E2E_ARTIFACTS either way).
    QImage waitForVideo(const QString& name, int timeoutMs) const;
    // Waits until the window's picture stops changing (for `quietMs`).
    bool settle(int quietMs = 1500, int timeoutMs = 90000) const;
    // The window's picture, kept as NAME.png in $TAVELO_E2E_ARTIFACTS.
    QImage shot(const QString& name) const;

    // Closes the window as a user does and waits for the app to end; false when it does not end
    // in time (it is stopped then).
    bool quit(int timeoutMs);
    RunningApp* app() { return app_.get(); }
    // The app's output so far (for failure messages).
    QString output() const;

private:
    const DemoBackend& backend_;
    AppRunner home_;
    OwnDisplay display_;
    std::unique_ptr<FakeRemote> remote_;
    std::unique_ptr<RunningApp> app_;
    QString problem_;
};

// Generous limit for one step of a remote-driven run: an ASan build on two shared, loaded cores.
inline constexpr int kRemoteStepTimeoutMs = 180000;

// The request's path (the log line's "path").
QString pathOf(const QJsonObject& line);
// The title of a catalogue details request "/3/<kind>/<id>" (kind "movie" or "tv"), or 0.
int detailsIdOf(const QJsonObject& line, QLatin1String kind);
// The share of the middle of `image` that is not black: a drawn video frame fills it.
double busyShare(const QImage& image);
// The share of the pixels that differ clearly between two pictures of the same size (1 when the
// sizes differ): a dialog over a dimmed page changes most of them.
double changedShare(const QImage& before, const QImage& after);

} // namespace tavelo::test
