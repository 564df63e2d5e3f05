// The search repository against the demo backend over real HTTPS: awkward queries arrive at the
// catalogue exactly as typed, both pages are asked for, and the catalogue's unreleased titles
// and people without portraits never reach the results.
#include "RepositorySuite.h"
#include "network/ApiConstants.h"
#include "search/data/SearchRepository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

using SearchBackend = test::RepositorySuite<SearchRepository>;

} // namespace

TEST_F(SearchBackend, AwkwardQueriesReachTheCatalogueAsTyped) {
    const QStringList queries{
        QStringLiteral("tom & jerry #1 100%"),
        QStringLiteral("\u0926\u0947\u0935\u0926\u093E\u0938 \u00E9t\u00E9"),
        QString(500, u'q'),
    };
    for (const QString& query : queries) {
        backend().clearLog();
        test::runTask(repository->search(query));
        const QList<QJsonObject> lines = backend().logLines("catalogue", "/3/search/multi");
        ASSERT_EQ(lines.size(), 2) << query.toStdString();
        QStringList pages;
        for (const QJsonObject& line : lines) {
            const QUrlQuery sent(line.value("query").toString());
            EXPECT_EQ(sent.queryItemValue("query", QUrl::FullyDecoded), query);
            pages.append(sent.queryItemValue("page"));
        }
        pages.sort();
        EXPECT_EQ(pages, (QStringList{"1", "2"}));
    }
}

TEST_F(SearchBackend, ResultsHoldOnlyReleasedTitlesAndPeopleWithPortraits) {
    // Single letters match most of the catalogue: its upcoming films (one of them out tomorrow)
    // and its people without portraits among them.
    for (const QString& query : {QStringLiteral("a"), QStringLiteral("e")}) {
        const QList<MediaListModel> found = test::runTask(repository->search(query));
        ASSERT_FALSE(found.isEmpty()) << query.toStdString();
        for (const MediaListModel& item : found) {
            EXPECT_TRUE(item.posterPath().has_value()) << item.id();
            if (item.mediaType() == MediaListModel::kPerson)
                continue;
            const QDate released = QDate::fromString(item.releaseDate().value_or(""), Qt::ISODate);
            ASSERT_TRUE(released.isValid()) << item.id();
            EXPECT_LE(released, QDate::currentDate()) << item.id();
        }
    }
}

TEST_F(SearchBackend, TomorrowsFilmIsInTheCatalogueButNotInTheResults) {
    constexpr int kTomorrowsFilm = 300196;
    const QJsonObject film =
        test::runTask(client->get(ApiConstants::movieDetails(kTomorrowsFilm))).json().toObject();
    ASSERT_EQ(film.value("release_date").toString(),
              QDate::currentDate().addDays(1).toString(Qt::ISODate));
    const QString title = film.value("title").toString();

    const QJsonArray raw = test::runTask(client->get(ApiConstants::searchMulti(title, 1)))
                               .json()
                               .toObject()
                               .value("results")
                               .toArray();
    bool listed = false;
    for (const QJsonValue& entry : raw)
        listed |= entry.toObject().value("id").toInt() == kTomorrowsFilm;
    ASSERT_TRUE(listed) << "the catalogue finds " << title.toStdString();

    for (const MediaListModel& item : test::runTask(repository->search(title)))
        EXPECT_NE(item.id(), kTomorrowsFilm);
}
