#pragma once

#include <QString>

namespace tavelo::test {

// Media made at test time with ffmpeg, so nothing binary lives in the repository.

// A 4-second 320x240 clip in four solid quadrants (red top left, blue top right, green bottom
// left, yellow bottom right), two audio tracks (eng "English", hin "Hindi") and an embedded
// subtitle track (eng "Embedded", "Embedded line" throughout). Throws when ffmpeg fails.
QString makeQuadrantClip(const QString& dir);

// A moving test pattern with sound, for benchmarks.
QString makePatternClip(const QString& dir, int seconds, int width, int height);

// Writes a SubRip file showing `text` from the start for `seconds` (below 60).
QString writeSubRip(const QString& dir, const QString& name, const QString& text, int seconds = 59);

// A private certificate authority and a server certificate it signed for 127.0.0.1 (P-256, two
// days), made with the openssl command. Throws when openssl fails.
struct TestPki {
    QString caPath;
    QString certPath;
    QString keyPath;
};
TestPki makeTestPki(const QString& dir);

} // namespace tavelo::test
