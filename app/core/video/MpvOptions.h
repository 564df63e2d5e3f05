#pragma once

#include <QString>

namespace tavelo {

// Deployment choices of every MpvPlayer. Users get hardware decoding where mpv considers it safe
// and mpv's own choice of audio output; tests pin software decoding and silent audio.
struct MpvOptions {
    // mpv's `hwdec`: "auto-safe" for users, "no" in tests.
    QString hwdec = QStringLiteral("auto-safe");
    // mpv's `ao`; empty lets mpv choose. Whatever is chosen, playback goes on silently when no
    // audio device can be opened.
    QString audioOutput;
    // mpv's `title` (the window title it reports); empty keeps mpv's own.
    QString title = QString();
    // Peers of HTTPS streams are verified (mpv's own default is not to). The authorities are
    // those of `tlsCaFile`, a PEM bundle; empty means the app's own trust, the system roots plus
    // EXTRA_CA_CERTS (see MpvTlsTrust).
    bool tlsVerify = true;
    QString tlsCaFile = QString();

    // The defaults above, overridden by TAVELO_MPV_HWDEC and TAVELO_MPV_AO when they are set.
    static MpvOptions fromEnvironment();
};

} // namespace tavelo
