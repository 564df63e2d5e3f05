#include "MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace tavelo::test {
namespace {

void runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                     args);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
}

QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

} // namespace

QString writeSubRip(const QString& dir, const QString& name, const QString& text, int seconds) {
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(QStringLiteral("1\n00:00:00,000 --> 00:00:%1,000\n%2\n\n")
                   .arg(seconds, 2, 10, QLatin1Char('0'))
                   .arg(text)
                   .toUtf8());
    return path;
}

QString makeQuadrantClip(const QString& dir) {
    const QString subtitles =
        writeSubRip(dir, QStringLiteral("embedded.srt"), QStringLiteral("Embedded line"), 4);
    const QString path = QDir(dir).filePath(QStringLiteral("quadrants.mkv"));
    QStringList args;
    for (const char* colour : {"red", "blue", "lime", "yellow"})
        args << lavfi(QStringLiteral("color=c=%1:s=160x120:r=25:d=4").arg(QLatin1String(colour)));
    args << lavfi(QStringLiteral("sine=frequency=440:duration=4"))
         << lavfi(QStringLiteral("sine=frequency=660:duration=4")) << QStringLiteral("-i")
         << subtitles;
    args << QStringLiteral("-filter_complex")
         << QStringLiteral("[0][1]hstack[top];[2][3]hstack[bottom];"
                           "[top][bottom]vstack,format=yuv420p[v]")
         << QStringLiteral("-map") << QStringLiteral("[v]") << QStringLiteral("-map")
         << QStringLiteral("4:a") << QStringLiteral("-map") << QStringLiteral("5:a")
         << QStringLiteral("-map") << QStringLiteral("6:s");
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("ultrafast") << QStringLiteral("-g") << QStringLiteral("25")
         << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-c:s")
         << QStringLiteral("srt");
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
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("veryfast") << QStringLiteral("-g") << QStringLiteral("60")
         << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:a")
         << QStringLiteral("aac") << path;
    runFfmpeg(args);
    return path;
}

} // namespace tavelo::test
