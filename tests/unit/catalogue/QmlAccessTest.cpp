// Screens read the records as value types: their properties must be visible from QML.
#include "config/AppConfig.h"
#include "models/MediaListModel.h"
#include "models/SeriesDetailsModel.h"

#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;

TEST(QmlAccess, RecordPropertiesAndNestedListsAreReadable) {
    AppConfig::loadFromText(QStringLiteral("TMDB_IMAGE_BASE_URL=https://img.example/t/p/"));
    // season_number is given and episode_number is not, so one record shows both a filled and an
    // empty optional to QML.
    const MediaListModel entry = MediaListModel::fromJson(
        QJsonDocument::fromJson(R"({"id":7,"name":"Show","poster_path":"/p.jpg","vote_average":8.46,
                                    "first_air_date":"2024-05-01","season_number":2})")
            .object(),
        MediaListModel::kTv);
    SeriesDetailsModel::Fields f;
    // The count says 2 while the list holds one season, so the label "2 Seasons" below can only
    // come from the count.
    f.numberOfSeasons = 2;
    // The values go by position, so they depend on the order of SeriesSeason's fields; the 3 is
    // read below as episodeCount.
    f.seasons = {SeriesSeason{std::nullopt, 3, 1, QStringLiteral("Season 1"), {}, {}, 1, 0.0}};
    const SeriesDetailsModel series(f);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml
        QtObject {
            property var entry
            property var series
            readonly property string summary: entry.title + "|" + entry.posterUrl + "|" + entry.rating
                + "|" + entry.year + "|" + entry.typeLabel + "|" + entry.seasonNumber + "|"
                + (entry.episodeNumber === undefined)
            readonly property string seasons: series.seasonsLabel + "|" + series.seasons[0].name
                + "|" + series.seasons[0].episodeCount
        })",
                      QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The initial properties are set before the bindings are first evaluated, so summary never
    // reads from an undefined entry. The object is declared after the engine and component and is
    // therefore destroyed before them.
    const std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{"entry", QVariant::fromValue(entry)}, {"series", QVariant::fromValue(series)}}));
    ASSERT_TRUE(object);
    // The final "true" shows that an empty optional arrives in QML as undefined.
    EXPECT_EQ(object->property("summary").toString(),
              QStringLiteral("Show|https://img.example/t/p/w500/p.jpg|8.5|2024|TV Series|2|true"));
    EXPECT_EQ(object->property("seasons").toString(), QStringLiteral("2 Seasons|Season 1|3"));
}
