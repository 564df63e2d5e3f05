/*
 * Builds test media and TLS files in a caller's folder by running the ffmpeg and openssl commands
 * and waiting for each to end. The clip builders gather one argument list, with lavfi() describing
 * generated inputs, and hand it to runFfmpeg(). The certificate builder makes three openssl runs,
 * the last of which reads files the earlier steps left in the folder. A command that fails, or a
 * file that cannot be opened, becomes a std::runtime_error.
 */
#include "MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace tavelo::test {
namespace {

// -y overwrites an existing output instead of asking, and -v error limits standard error to what
// belongs in the exception text.
void runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                     args);
    // waitForFinished() is false both after 120 seconds and when the program never started, so the
    // exit code is read only after a finished run.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
}

// Running inside `dir` lets the runs share files by bare name.
void runOpenssl(const QString& dir, const QStringList& args) {
    QProcess openssl;
    openssl.setWorkingDirectory(dir);
    openssl.start(QStringLiteral("openssl"), args);
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
}

QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

} // namespace

// Seconds are padded to two digits, so 4 gives an end time of 00:00:04,000. The text goes in last,
// so a percent sign in it is not taken for a placeholder.
QString writeSubRip(const QString& dir, const QString& name, const QString& text, int seconds) {
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(QStringLiteral("1\n00:00:00,000 --> 00:00:%1,000\n%2\n\n")
                   .arg(seconds, 2, 10, QLatin1Char('0'))
                   .arg(text)
                   .toUtf8());
    // The file is flushed and closed as it leaves scope, before the caller can pass the path on.
    return path;
}

QString makeQuadrantClip(const QString& dir) {
    const QString subtitles =
        writeSubRip(dir, QStringLiteral("embedded.srt"), QStringLiteral("Embedded line"), 4);
    const QString path = QDir(dir).filePath(QStringLiteral("quadrants.mkv"));
    QStringList args;
    // Inputs 0 to 3, in quadrant order. ffmpeg's "lime" is full green (0,255,0), while its "green"
    // is only (0,128,0).
    for (const char* colour : {"red", "blue", "lime", "yellow"})
        args << lavfi(QStringLiteral("color=c=%1:s=160x120:r=25:d=4").arg(QLatin1String(colour)));
    // Inputs 4 and 5 are the tones and input 6 is the subtitle file; the maps below rely on these
    // numbers.
    args << lavfi(QStringLiteral("sine=frequency=440:duration=4"))
         << lavfi(QStringLiteral("sine=frequency=660:duration=4")) << QStringLiteral("-i")
         << subtitles;
    // Two 160x120 tiles make a 320x120 row, and two rows make 320x240. The maps are explicit
    // because ffmpeg would otherwise keep one audio stream.
    args << QStringLiteral("-filter_complex")
         << QStringLiteral("[0][1]hstack[top];[2][3]hstack[bottom];"
                           "[top][bottom]vstack,format=yuv420p[v]")
         << QStringLiteral("-map") << QStringLiteral("[v]") << QStringLiteral("-map")
         << QStringLiteral("4:a") << QStringLiteral("-map") << QStringLiteral("5:a")
         << QStringLiteral("-map") << QStringLiteral("6:s");
    // At 25 frames a second, -g 25 puts a keyframe at least every second, which keeps starts and
    // seeks inside the short clip cheap.
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("ultrafast") << QStringLiteral("-g") << QStringLiteral("25")
         << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-c:s")
         << QStringLiteral("srt");
    // a:0, a:1 and s:0 count output streams by kind in -map order, so a:1 is the 660 Hz tone.
    args << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=eng")
         << QStringLiteral("-metadata:s:a:0") << QStringLiteral("title=English")
         << QStringLiteral("-metadata:s:a:1") << QStringLiteral("language=hin")
         << QStringLiteral("-metadata:s:a:1") << QStringLiteral("title=Hindi")
         << QStringLiteral("-metadata:s:s:0") << QStringLiteral("language=eng")
         << QStringLiteral("-metadata:s:s:0") << QStringLiteral("title=Embedded") << path;
    runFfmpeg(args);
    return path;
}

QString makePatternClip(const QString& dir, int seconds, int width, int height) {
    const QString path = QDir(dir).filePath(QStringLiteral("pattern.mkv"));
    QStringList args;
    args << lavfi(QStringLiteral("testsrc2=s=%1x%2:r=30:d=%3").arg(width).arg(height).arg(seconds))
         << lavfi(QStringLiteral("sine=frequency=440:duration=%1").arg(seconds));
    // At 30 frames a second, -g 60 allows up to two seconds between keyframes. One video and one
    // audio input need no maps.
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("veryfast") << QStringLiteral("-g") << QStringLiteral("60")
         << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:a")
         << QStringLiteral("aac") << path;
    runFfmpeg(args);
    return path;
}

TestPki makeTestPki(const QString& dir) {
    // -nodes leaves the key unencrypted, so no run stops for a passphrase.
    const auto key = [](const QString& out) {
        return QStringList{QStringLiteral("-newkey"),
                           QStringLiteral("ec"),
                           QStringLiteral("-pkeyopt"),
                           QStringLiteral("ec_paramgen_curve:P-256"),
                           QStringLiteral("-nodes"),
                           QStringLiteral("-keyout"),
                           out};
    };
    // -x509 makes this certificate self-signed; CA:TRUE and keyCertSign are what let it sign the
    // server's.
    runOpenssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} +
                        key(QStringLiteral("ca.key")) +
                        QStringList{QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                    QStringLiteral("-days"), QStringLiteral("2"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=Test CA"),
                                    QStringLiteral("-addext"),
                                    QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                    QStringLiteral("-addext"),
                                    QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    // Without -x509 the output is a signing request, which the last run turns into a certificate.
    runOpenssl(dir, QStringList{QStringLiteral("req")} + key(QStringLiteral("server.key")) +
                        QStringList{QStringLiteral("-out"), QStringLiteral("server.csr"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    // Clients connecting to an IP address match it against subjectAltName, so the name in the
    // subject is not enough.
    QFile extensions(QDir(dir).filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write server.ext");
    extensions.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
    // Flushes the text to disk before openssl reads it.
    extensions.close();
    runOpenssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                     QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                     QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                     QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                     QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext"),
                     QStringLiteral("-out"), QStringLiteral("server.pem")});
    const QDir folder(dir);
    return {folder.filePath(QStringLiteral("ca.pem")),
            folder.filePath(QStringLiteral("server.pem")),
            folder.filePath(QStringLiteral("server.key"))};
}

} // namespace tavelo::test
