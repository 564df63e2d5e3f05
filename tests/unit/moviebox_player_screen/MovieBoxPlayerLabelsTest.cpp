/*
 * Checks the static helpers that turn providers, qualities, tracks, times and speeds into labels
 * and work out seek steps and the next episode. Each test passes fixed inputs and compares exact
 * results, with no player or controller involved. Many cases sit on a boundary or a fallback, such
 * as blank text or the last episode of a season.
 */
#include "moviebox_player/presentation/MovieBoxPlayerLabels.h"

#include <gtest/gtest.h>

using tavelo::MovieBoxPlayerLabels;

// The word "hindi" counts in any case and place. A provider that fits no group keeps its trimmed
// name, and a blank one gets the plain label.
TEST(MovieBoxPlayerLabels, SourceGroupsFoldProvidersByLanguage) {
    const std::pair<QString, QString> cases[] = {
        {"Hindi Dub", "Tavelo (Hindi)"},
        {"  the HINDI server ", "Tavelo (Hindi)"},
        {"Original audio", "Tavelo (Original Language)"},
        {"  English  ", "English"},
        {"   ", "Tavelo"},
        {"", "Tavelo"},
    };
    for (const auto& [provider, label] : cases)
        EXPECT_EQ(MovieBoxPlayerLabels::sourceGroupLabel(provider), label)
            << provider.toStdString();
}

TEST(MovieBoxPlayerLabels, QualityValueAndCleanLabel) {
    EXPECT_EQ(MovieBoxPlayerLabels::qualityValue("1080P"), 1080);
    // The first run of digits wins, so the 264 is not read.
    EXPECT_EQ(MovieBoxPlayerLabels::qualityValue("HD 720p (x264)"), 720);
    EXPECT_EQ(MovieBoxPlayerLabels::qualityValue("Auto"), 0);
    EXPECT_EQ(MovieBoxPlayerLabels::qualityValue("99999999999999"), 0); // does not fit: 0
    EXPECT_EQ(MovieBoxPlayerLabels::cleanQualityLabel("  "), "Auto");
    EXPECT_EQ(MovieBoxPlayerLabels::cleanQualityLabel(" 480P "), "480P");
}

// The first of title, language and id that is not blank is used, trimmed. The ids "auto" and "no"
// get a text of their own.
TEST(MovieBoxPlayerLabels, TrackLabelFallsBackThroughTitleLanguageAndId) {
    EXPECT_EQ(MovieBoxPlayerLabels::trackLabel("3", " Commentary ", "eng"), "Commentary");
    EXPECT_EQ(MovieBoxPlayerLabels::trackLabel("3", " ", " hin "), "hin");
    EXPECT_EQ(MovieBoxPlayerLabels::trackLabel(" 3 ", "", ""), "3");
    EXPECT_EQ(MovieBoxPlayerLabels::trackLabel("auto", "", ""), "Auto");
    EXPECT_EQ(MovieBoxPlayerLabels::trackLabel("no", "", "", "Off"), "Off");
    EXPECT_EQ(MovieBoxPlayerLabels::trackLabel(" ", "", ""), "Auto");
}

TEST(MovieBoxPlayerLabels, FormatDurationSwitchesToHoursAtOneHour) {
    EXPECT_EQ(MovieBoxPlayerLabels::formatDuration(0), "00:00");
    // 65'999 ms is 65 whole seconds; the rest is dropped, not rounded.
    EXPECT_EQ(MovieBoxPlayerLabels::formatDuration(65'999), "01:05");
    EXPECT_EQ(MovieBoxPlayerLabels::formatDuration(3'599'000), "59:59");
    EXPECT_EQ(MovieBoxPlayerLabels::formatDuration(3'600'000), "1:00:00");
    EXPECT_EQ(MovieBoxPlayerLabels::formatDuration(36'061'000), "10:01:01");
    EXPECT_EQ(MovieBoxPlayerLabels::formatDuration(-5'000), "00:00");
}

// Whole seconds decide: 3'600'999 ms is still 3600 s and gives 15, while 3601 s gives 30 and 7201
// s gives 60.
TEST(MovieBoxPlayerLabels, DynamicSeekStepBoundaries) {
    const std::pair<qint64, int> cases[] = {
        {0, 15},         {3'600'000, 15}, {3'600'999, 15}, {3'601'000, 30},
        {6'300'000, 30}, {7'200'000, 30}, {7'201'000, 60},
    };
    for (const auto& [durationMs, step] : cases)
        EXPECT_EQ(MovieBoxPlayerLabels::dynamicSeekSeconds(durationMs), step) << durationMs;
}

TEST(MovieBoxPlayerLabels, SpeedTexts) {
    EXPECT_EQ(MovieBoxPlayerLabels::speedLabel(1.0), "1.0x (Normal)");
    EXPECT_EQ(MovieBoxPlayerLabels::speedLabel(0.75), "0.75x");
    EXPECT_EQ(MovieBoxPlayerLabels::speedLabel(2.0), "2.0x");
    EXPECT_EQ(MovieBoxPlayerLabels::speedText(1.0), "1.0x");
}

TEST(MovieBoxPlayerLabels, NextEpisodeCrossesSeasons) {
    using Episode = MovieBoxPlayerLabels::Episode;
    const QMap<int, int> counts{{1, 10}, {2, 8}};
    EXPECT_EQ(MovieBoxPlayerLabels::nextEpisode(counts, 1, 4), (Episode{1, 5}));
    EXPECT_EQ(MovieBoxPlayerLabels::nextEpisode(counts, 1, 10), (Episode{2, 1}));
    EXPECT_EQ(MovieBoxPlayerLabels::nextEpisode(counts, 2, 8), std::nullopt);
    // A season without a known count has no next episode; empty seasons are skipped.
    EXPECT_EQ(MovieBoxPlayerLabels::nextEpisode(counts, 3, 1), std::nullopt);
    // Episode 2 ends season 1, season 2 has no episodes and season 3 is not listed, so season 4
    // comes next.
    EXPECT_EQ(MovieBoxPlayerLabels::nextEpisode({{1, 2}, {2, 0}, {4, 6}}, 1, 2), (Episode{4, 1}));
}
