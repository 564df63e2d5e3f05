// The native player road end to end: the real app under Xvfb opens "/moviebox-player" for a film
// of the demo catalogue against the demo backend, plays its clip, and asks for its streams and
// subtitles.
#include "AppRunner.h"
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MovieBoxPlayerE2e, OpensTheRouteAndPlaysTheDemoClip) {
    DemoBackend backend;
    AppRunner app;
    app.writeConfig(readAll(backend.envPath()));
    app.setEnvironment(QStringLiteral("TAVELO_MPV_HWDEC"), QStringLiteral("no"));
    app.setEnvironment(QStringLiteral("TAVELO_MPV_AO"), QStringLiteral("null"));

    const QJsonObject payload{{"mediaId", 300011}, {"mediaType", "movie"}, {"title", "Demo Film"}};
    const QStringList arguments{
        QStringLiteral("--open"), QStringLiteral("/moviebox-player"), QStringLiteral("--payload"),
        QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))};
    const AppRunResult run =
        app.run(arguments + QStringList{QStringLiteral("--capture"), app.homePath() + "/player.png",
                                        QStringLiteral("--after"), QStringLiteral("9000")});
    ASSERT_FALSE(run.timedOut);
    EXPECT_FALSE(run.crashed) << run.standardError.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();

    const QImage shot(app.homePath() + "/player.png");
    ASSERT_FALSE(shot.isNull()) << run.standardError.toStdString();
    keepArtifact(shot, QStringLiteral("moviebox_player"));
    // The clip's picture fills the middle of the window.
    EXPECT_GT(busyShare(shot), 0.5);

    // The player asked the media backend for the title's streams, the subtitle service for its
    // files, and fetched the clip with the headers the stream named.
    const QList<QJsonObject> streams =
        backend.logLines(QStringLiteral("media"), QStringLiteral("/api/moviebox/streams"));
    ASSERT_FALSE(streams.isEmpty());
    EXPECT_TRUE(streams.first().value("query").toString().contains("tmdbId=300011"));
    EXPECT_FALSE(backend.logLines(QStringLiteral("subtitles")).isEmpty());
    bool clipFetched = false;
    for (const QJsonObject& line : backend.logLines(QStringLiteral("media"))) {
        const int status = line.value("status").toInt();
        if (line.value("path").toString() != "/api/moviebox/streams" &&
            (status == 200 || status == 206))
            clipFetched = true;
    }
    EXPECT_TRUE(clipFetched) << run.standardError.toStdString();
}
