// library_seed DATA_HOME CONFIG [COUNT]
//
// Writes COUNT history entries (default 6: films and series from the catalogue fixtures, one with
// a title made of markup), three watchlist films four titles in the example folder "2" and a folder
// named with markup into the boxes of the app whose XDG data folder is DATA_HOME, with the key that
// app keeps in the keyring (run it inside the same scripts/with-keyring session as the app).
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "library/data/LibraryRepository.h"
#include "playlist/data/PlaylistRepository.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "storage/KeychainSecureStorage.h"
#include "storage/SecureHiveService.h"
#include "watchlist/data/WatchlistRepository.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

using namespace tavelo;

namespace {

QList<QJsonObject> fixtureResults(const QString& name) {
    QFile file(qEnvironmentVariable("TAVELO_SHARED_DIR", QStringLiteral("/work/shared")) +
               QStringLiteral("/fixtures/tmdb/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll())["results"].toArray())
        out.append(v.toObject());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: library_seed DATA_HOME CONFIG [COUNT]\n");
        return 2;
    }
    const int count = args.size() > 3 ? args.at(3).toInt() : 6;
    QDirIterator it(args.at(1), {QStringLiteral("library_box.box")}, QDir::Files,
                    QDirIterator::Subdirectories);
    if (!it.hasNext()) {
        std::fprintf(stderr, "no library box below %s: run the app once first\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    AppConfig::load(args.at(2));
    Boxes::init(QFileInfo(it.next()).absolutePath());
    SecureHiveService hive(std::make_shared<KeychainSecureStorage>());
    for (const QLatin1String name : {BoxNames::library, BoxNames::playlists})
        test::runTask(hive.openEncryptedBox(QString(name)), std::chrono::seconds(60));

    const QList<QJsonObject> films = fixtureResults(QStringLiteral("trending_movie.json"));
    const QList<QJsonObject> series = fixtureResults(QStringLiteral("discover_tv.json"));
    if (films.isEmpty() || series.isEmpty()) {
        std::fprintf(stderr, "fixtures missing\n");
        return 1;
    }
    LibraryRepository history;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        const bool isSeries = i % 3 == 1;
        QJsonObject json =
            isSeries ? series.at((i / 3) % series.size()) : films.at(i % films.size());
        json["media_type"] = isSeries ? "tv" : "movie";
        json["id"] = json["id"].toInt() + (i / 20) * 1000000; // distinct ids beyond the fixtures
        json["progress"] = 0.15 + 0.1 * (i % 7);
        json["last_watched_at"] = now.addSecs(-600 * i).toString(Qt::ISODateWithMs);
        if (isSeries) {
            json["season_number"] = 1 + i % 3;
            if (i % 2 == 0)
                json["episode_number"] = 4;
        }
        if (i == 2)
            json[isSeries ? "name" : "title"] = "<b>Bold</b><img src=\"https://127.0.0.9/x.png\">";
        history.saveProgress(MediaListModel::fromJson(json, isSeries ? "tv" : "movie"));
    }
    history.flushProgress();

    // Four titles in the example folder "2" and a folder named with markup.
    PlaylistRepository folders;
    folders.createPlaylist(QStringLiteral("Weekend <i>Picks</i>"), QStringLiteral("favorite"));
    for (int i = 0; i < 4 && i < films.size(); ++i) {
        const bool isSeries = i == 3;
        folders.toggleMediaInPlaylist(
            QStringLiteral("2"), MediaListModel::fromJson(isSeries ? series.at(0) : films.at(i),
                                                          isSeries ? "tv" : "movie"));
    }

    WatchlistRepository watchlist;
    for (int i = 3; i < 6 && i < films.size(); ++i)
        watchlist.toggleWatchlist(MediaListModel::fromJson(films.at(i), "movie"));

    std::printf("seeded %d history entries, a folder and three watchlist films\n", count);
    Boxes::closeAll();
    return 0;
}
