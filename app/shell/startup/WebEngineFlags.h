#pragma once

#include <QByteArray>

namespace tavelo {

// The Chromium switches the app's web views run with. The web engine reads them once, from
// QTWEBENGINE_CHROMIUM_FLAGS, when it starts: install() goes before QtWebEngineQuick::initialize().
//
// The only one today ends the audio service's process once no page has had sound open for a
// moment. Chromium otherwise keeps that process (about 20 MiB) for the rest of the app's life
// after the web player first played anything; it starts again, in its own sandbox as before,
// when a page next opens sound.
class WebEngineFlags {
public:
    static constexpr int kAudioServiceQuitMs = 2000;

    // Puts the app's switches in front of the ones already in the environment.
    static void install();
    // `userFlags` with the app's switches in front; a switch the user gives a value of keeps it.
    static QByteArray merged(const QByteArray& userFlags);
};

} // namespace tavelo
