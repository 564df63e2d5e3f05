// The title page's repository against the demo backend's catalogue over real HTTPS: records with
// their cast, a season's episodes, similar titles, and a failing record fetch.
#include "RepositorySuite.h"
#include "media_details/data/MediaDetailsRepository.h"
#include "media_details/presentation/MediaDetailsBloc.h"

#include <gtest/gtest.h>

using namespace tavelo;
using test::DemoBackend;

namespace {

// The demo catalogue's first film and first series.
constexpr int kMovieId = 300011;
constexpr int kSeriesId = 400009;

using MediaDetailsBackend = test::RepositorySuite<MediaDetailsRepository>;

} // namespace

TEST_F(MediaDetailsBackend, SeriesPageLoadsRecordEpisodesAndSimilarTitles) {
    MediaDetailsBloc bloc(*repository, MediaDetailsBloc::ViewReporter{});
    bloc.requestDetails(kSeriesId, "tv");
    // An error ends the wait too, so a failure is reported with its message at once instead of
    // after 20 seconds. The series counts as loaded while its episodes are still on the way, hence
    // the second condition.
    ASSERT_TRUE(test::waitFor(
        [&] {
            return bloc.status().isError() || (bloc.isSeriesLoaded() && !bloc.isLoadingEpisodes());
        },
        std::chrono::seconds(20)));
    ASSERT_TRUE(bloc.isSeriesLoaded()) << bloc.status().message().toStdString();
    // std::get throws on any other state, which the assertion above rules out.
    const auto& loaded = std::get<SeriesDetailsLoaded>(bloc.state());
    EXPECT_EQ(loaded.series.id(), kSeriesId);
    EXPECT_FALSE(loaded.series.seasons().isEmpty());
    // Compared with the controller's own rule, so the test does not depend on which seasons the
    // demo series has.
    EXPECT_EQ(loaded.selectedSeason, MediaDetailsBloc::startingSeason(loaded.series));
    ASSERT_FALSE(loaded.episodes.isEmpty());
    for (const EpisodeModel& episode : loaded.episodes)
        EXPECT_EQ(episode.seasonNumber(), loaded.selectedSeason);
    // Checks whichever similar titles are present; an empty list is accepted.
    for (const MediaListModel& similar : loaded.similars) {
        EXPECT_NE(similar.id(), kSeriesId);
        EXPECT_EQ(similar.mediaType(), "tv");
    }
    // The backend's log shows that the episodes came from a request for exactly the selected
    // season.
    EXPECT_FALSE(
        backend()
            .logLines(
                "catalogue",
                QStringLiteral("/3/tv/%1/season/%2").arg(kSeriesId).arg(loaded.selectedSeason))
            .isEmpty());
}

TEST_F(MediaDetailsBackend, MovieRecordCarriesItsCast) {
    const MovieDetailsModel movie =
        test::runTask(repository->getMovieDetails(kMovieId), std::chrono::seconds(20));
    EXPECT_EQ(movie.id(), kMovieId);
    EXPECT_FALSE(movie.cast().isEmpty());
    // The repository does not look up the film again for similar titles: the caller passes its
    // genre ids and one cast member, here the first.
    QList<int> genres;
    for (const MediaGenre& genre : movie.genres())
        genres.append(genre.id);
    const QList<MediaListModel> similars =
        test::runTask(repository->getSimilars(kMovieId, genres, movie.cast().first().id, "movie"),
                      std::chrono::seconds(20));
    for (const MediaListModel& similar : similars)
        EXPECT_NE(similar.id(), kMovieId);
}

TEST_F(MediaDetailsBackend, FailedRecordNamesTheCauseAndFailedSeasonIsEmpty) {
    // The path covers every request under the series, so the same fault hits the record and the
    // season fetch at the end.
    backend().setFault({.service = "catalogue", .path = "/3/tv/*", .status = 503});
    MediaDetailsBloc bloc(*repository, MediaDetailsBloc::ViewReporter{});
    bloc.requestDetails(kSeriesId, "tv");
    ASSERT_TRUE(test::waitFor([&] { return bloc.status().isError(); }, std::chrono::seconds(20)));
    // The text joins a fixed introduction with the underlying cause, in which the HTTP status must
    // still be readable.
    EXPECT_TRUE(bloc.status().message().startsWith("Failed to fetch TV series details: "))
        << bloc.status().message().toStdString();
    EXPECT_TRUE(bloc.status().message().contains("503")) << bloc.status().message().toStdString();

    // The same 503 that makes the record an error is absorbed here: the season fetch gives an
    // empty list instead of throwing.
    EXPECT_TRUE(test::runTask(repository->getSeasonEpisodes(1, kSeriesId), std::chrono::seconds(20))
                    .isEmpty());
}
