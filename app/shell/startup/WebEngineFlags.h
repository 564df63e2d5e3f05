#pragma once

#include <QByteArray>

namespace tavelo {

// The Chromium switches the app's web views run with. The web engine reads them once, from
// QTWEBENGINE_CHROMIUM_FLAGS, when it starts: install() goes before QtWebEngineQuick::initialize().
//
// The only one today ends the audio service's process once no page has had sound open for 10 s.
// Chromium otherwise keeps that process (about 56 MiB resident, 9 MiB of it its own) for the rest
// of the app's life once the web player has opened. It starts again, as before, when a page next
// opens sound: a page opened within the 10 s (the next feed right after closing one) finds it
// running, a later one waits about 0.1 s longer for its video to start.
class WebEngineFlags {
public:
    static constexpr int kAudioServiceQuitMs = 10000;

    // Puts the app's switches in front of the ones already in the environment.
    static void install();
    // `userFlags` with the app's switches in front; a switch the user gives a value of keeps it.
    static QByteArray merged(const QByteArray& userFlags);
};

} // namespace tavelo
