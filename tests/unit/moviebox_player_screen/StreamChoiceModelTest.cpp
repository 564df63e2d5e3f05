/*
 * Drives a stream list model through setStreams, setCurrent and setFailed, and checks the rows,
 * flags and signals that come out of it and of two filters on top: one row per provider group, and
 * the current group's streams sorted by quality. The fixture joins model, filters, model testers
 * and recorders, so a call on the model shows up in the filters as well. Rows announced as changed
 * pile up in two sets until a test clears them, so a test that looks at one step clears them right
 * before it.
 */
#include "moviebox_player/presentation/StreamChoiceModel.h"
#include "moviebox_player/presentation/StreamChoiceFilter.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using tavelo::MovieBoxSource;
using tavelo::StreamChoiceFilter;
using tavelo::StreamChoiceModel;

namespace {

// The name becomes the file name in the address, and names() cuts it out again, so a name must not
// contain a slash and should be unique in its list.
MovieBoxSource source(const QString& name, const QString& provider, const QString& quality) {
    return MovieBoxSource{"https://media.test/" + name + ".mp4", quality, "mp4", provider, {}};
}

// Two groups interleaved, two equal qualities in one of them.
const QList<MovieBoxSource> kStreams{
    source("h720", "Hindi", "720P"),       // 0: leads "Tavelo (Hindi)"
    source("o480", "Original", "480P"),    // 1: leads "Tavelo (Original Language)"
    source("h1080", "hindi dub", "1080P"), // 2
    source("hauto", "HINDI", "Auto"),      // 3
    source("o1080", "original", "1080P"),  // 4
    source("h720b", "Hindi", "720P"),      // 5
};

// A negative row stands for "no current stream", which lets the case tables below write -1. Other
// rows must exist in kStreams, as at() does not allow an index outside the list.
std::optional<MovieBoxSource> streamAt(int row) {
    return row < 0 ? std::nullopt : std::optional(kStreams.at(row));
}

// The file names of a model's streams, top to bottom.
QStringList names(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto stream = model.index(row, 0).data(StreamChoiceModel::StreamRole);
        names << stream.value<MovieBoxSource>().url.section('/', -1).chopped(4);
    }
    return names;
}

// A role for which the model has no value reads as false here, since an invalid QVariant converts
// to false.
QList<bool> flags(const QAbstractItemModel& model, int role) {
    QList<bool> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toBool();
    return values;
}

// The model is declared first because the filters, testers and spy take its address while they are
// built. Members are destroyed in reverse order, so it also outlives them.
class StreamChoicesTest : public ::testing::Test {
protected:
    StreamChoicesTest() {
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // A signal may cover several rows, so its range is spread into single rows. A role
                // counts when the signal names it; an empty role list, Qt's way of saying "all
                // roles", records nothing.
                for (int row = from.row(); row <= to.row(); ++row) {
                    if (roles.contains(StreamChoiceModel::CurrentRole))
                        currentChanged.insert(row);
                    if (roles.contains(StreamChoiceModel::FailedRole))
                        failedChanged.insert(row);
                }
            });
    }

    StreamChoiceModel model;
    StreamChoiceFilter sources{StreamChoiceFilter::Kind::Sources, &model};
    StreamChoiceFilter qualities{StreamChoiceFilter::Kind::Qualities, &model};
    // Any broken rule of a model stops the test run, in the model and in both of its lists.
    static constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
    QAbstractItemModelTester modelTester{&model, kFatal};
    QAbstractItemModelTester sourcesTester{&sources, kFatal};
    QAbstractItemModelTester qualitiesTester{&qualities, kFatal};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    std::set<int> currentChanged;
    std::set<int> failedChanged;
};

TEST_F(StreamChoicesTest, AStreamChangeUpdatesExactlyTheOldAndNewCurrentRows) {
    struct Case {
        const char* name;
        int from;
        std::optional<MovieBoxSource> to;
        std::set<int> changed;
    };
    // Same address as row 0 but another quality: streams match as whole records, so this one
    // matches no row. Row 0 loses its mark and no row gains one.
    MovieBoxSource sameAddressOtherQuality = kStreams.at(0);
    sameAddressOtherQuality.quality = "480P";
    const Case cases[] = {
        {"within a group", 0, streamAt(2), {0, 2}},
        {"across groups", 2, streamAt(4), {2, 4}},
        {"from none", -1, streamAt(3), {3}},
        {"to none", 5, std::nullopt, {5}},
        {"unchanged", 3, streamAt(3), {}},
        {"to a record not listed", 0, sameAddressOtherQuality, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting state of the case. What it announces is of no interest, so the
        // recorders are cleared after it and see just the second setStreams call.
        model.setStreams(kStreams, streamAt(c.from));
        resets.clear();
        currentChanged.clear();
        // The controller hands over the whole list with every state.
        model.setStreams(kStreams, c.to);
        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(currentChanged, c.changed);
        // Built from record equality rather than from the case's row numbers, so "to none" and the
        // unlisted record both expect false in each row.
        QList<bool> expected(kStreams.size(), false);
        for (qsizetype row = 0; row < kStreams.size(); ++row)
            expected[row] = c.to && kStreams.at(row) == *c.to;
        EXPECT_EQ(flags(model, StreamChoiceModel::CurrentRole), expected);
    }
}

// Without a current stream the quality list shows all six rows, with one it shows that stream's
// group. Row 4, for example, belongs to the group of rows 1 and 4, so the list is 1080P, then
// 480P. Equal qualities keep the order of the model (h720 before h720b), and "Auto" comes last.
TEST_F(StreamChoicesTest, ListsShowGroupLeadsAndTheCurrentGroupsQualitiesBestFirst) {
    struct Case {
        int current;
        QList<bool> sourceMarks; // the group leads' current flags
        QStringList qualities;
        QList<bool> qualityMarks;
    };
    // One model taken from case to case: rows that move into the quality list land where a
    // fresh sort puts them.
    const Case cases[] = {
        {-1,
         {false, false},
         {"h1080", "o1080", "h720", "h720b", "o480", "hauto"},
         {false, false, false, false, false, false}},
        {0, {true, false}, {"h1080", "h720", "h720b", "hauto"}, {false, true, false, false}},
        {4, {false, false}, {"o1080", "o480"}, {true, false}},
        {1, {false, true}, {"o1080", "o480"}, {false, true}},
        {5, {false, false}, {"h1080", "h720", "h720b", "hauto"}, {false, false, true, false}},
        {-1,
         {false, false},
         {"h1080", "o1080", "h720", "h720b", "o480", "hauto"},
         {false, false, false, false, false, false}},
    };
    // The one reset this test allows: the setCurrent calls below must move rows in and out of the
    // quality list without resetting the model, which the count of 1 after the loop confirms.
    model.setStreams(kStreams, std::nullopt);
    QSignalSpy qualityCount(&qualities, &StreamChoiceFilter::countChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        qualityCount.clear();
        // Going from no current stream to row 0 shrinks the list from 6 to 4, so a signal is due.
        // Going from row 4 to row 1 stays in the same group with 2 rows, so none may come.
        const int before = qualities.count();
        model.setCurrent(streamAt(c.current));
        EXPECT_EQ(names(sources), (QStringList{"h720", "o480"}));
        EXPECT_EQ(sources.index(1, 0).data(StreamChoiceModel::GroupLabelRole).toString(),
                  "Tavelo (Original Language)");
        EXPECT_EQ(flags(sources, StreamChoiceModel::CurrentRole), c.sourceMarks);
        EXPECT_EQ(names(qualities), c.qualities);
        EXPECT_EQ(flags(qualities, StreamChoiceModel::CurrentRole), c.qualityMarks);
        EXPECT_EQ(qualities.count(), c.qualities.size());
        // Views hear of the count when it changes (once per row moving in or out), else not.
        EXPECT_EQ(qualityCount.isEmpty(), before == c.qualities.size());
    }
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(qualities.index(5, 0).data(StreamChoiceModel::QualityLabelRole).toString(), "Auto");
    EXPECT_EQ(sources.index(0, 0).data(StreamChoiceModel::LabelRole).toString(), "Hindi • 720P");
}

TEST_F(StreamChoicesTest, ANewStreamListReplacesTheRowsAndTheirFailureMarks) {
    model.setStreams(kStreams, kStreams.at(0));
    model.setFailed(kStreams.at(2), true);
    model.setFailed(kStreams.at(2), true); // already marked: no change to announce
    EXPECT_EQ(failedChanged, (std::set<int>{2}));
    // The same list again keeps the rows and their marks.
    model.setStreams(kStreams, kStreams.at(0));
    EXPECT_EQ(model.index(2, 0).data(StreamChoiceModel::FailedRole).toBool(), true);
    // Row 2 is already in the set from the first marking; without the clear, the check after the
    // unmarking would pass even if nothing was announced.
    failedChanged.clear();
    model.setFailed(kStreams.at(2), false);
    EXPECT_EQ(failedChanged, (std::set<int>{2}));
    // This stream is also in the next list. Its mark must be gone there, which shows that marks
    // belong to the loaded list and not to the stream.
    model.setFailed(kStreams.at(4), true);
    EXPECT_EQ(resets.size(), 1);

    // A new answer of the controller, with one stream of the old list in it.
    const QList<MovieBoxSource> next{kStreams.at(4), source("e2h", "Hindi", "720P")};
    QSignalSpy sourceCount(&sources, &StreamChoiceFilter::countChanged);
    model.setStreams(next, next.at(1));
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(model.streams(), next);
    EXPECT_EQ(flags(model, StreamChoiceModel::FailedRole), (QList<bool>{false, false}));
    EXPECT_EQ(flags(model, StreamChoiceModel::CurrentRole), (QList<bool>{false, true}));
    EXPECT_EQ(names(sources), (QStringList{"o1080", "e2h"}));
    EXPECT_EQ(names(qualities), (QStringList{"e2h"}));
    // Two groups before and after: the count did not change.
    EXPECT_EQ(sourceCount.size(), 0);

    // Both groups vanish in one step, so the source count falls from 2 to 0 and is announced once.
    model.setStreams({}, std::nullopt);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(sources.count(), 0);
    EXPECT_EQ(qualities.count(), 0);
    EXPECT_EQ(sourceCount.size(), 1);
}

} // namespace
