// The list models QML views read: the smallest row changes for each kind of list change, checked
// by QAbstractItemModelTester, and the slice that follows another list.
#include "models/MediaListItemModel.h"
#include "ModelChanges.h"
#include "models/MediaListSliceModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace tavelo {
namespace {

// "7" is film 7, "t7" series 7, "7'" film 7 with other values.
MediaListModel entry(const QString& code) {
    // The prefix and the mark are stripped before the number is read, so "t7'" gives series 7 with
    // progress 0.5.
    MediaListModel::Fields f;
    QString digits = code;
    if (digits.startsWith(u't')) {
        f.mediaType = MediaListModel::kTv;
        digits.remove(0, 1);
    }
    if (digits.endsWith(u'\'')) {
        f.progress = 0.5;
        digits.chop(1);
    }
    f.id = digits.toInt();
    // Built from the whole code, so "2" and "2'" differ in title as well as in progress, though
    // they share a key.
    f.title = QStringLiteral("Title ") + code;
    return MediaListModel(std::move(f));
}

QList<MediaListModel> entries(const QString& codes) {
    QList<MediaListModel> out;
    // Skipping empty parts turns "" into an empty list instead of one entry with id 0.
    for (const QString& code : codes.split(u' ', Qt::SkipEmptyParts))
        out.append(entry(code));
    return out;
}

// The reverse of entries(), so that lists can be compared, and failures read, as short codes.
QStringList codes(const QList<MediaListModel>& items) {
    QStringList out;
    for (const MediaListModel& item : items)
        out.append((item.mediaType() == MediaListModel::kTv ? QStringLiteral("t") : QString()) +
                   QString::number(item.id()) + (item.progress() > 0 ? QStringLiteral("'") : ""));
    return out;
}

} // namespace

TEST(MediaListItemModel, ReplacingTheListSignalsOnlyTheRowsThatChanged) {
    // The lists are written as codes, and the changes as the texts of ModelChanges. Each row
    // number refers to the list as it stands after the changes before it.
    struct Case {
        const char* name;
        QString before, after;
        QStringList changes;
    };
    // "everything at once", step by step: 1 2 3 4 5 loses 3 at row 2, then 1 at row 0, leaving 2 4
    // 5. Row 2 moves to the front, giving 5 2 4; 9 goes in at row 1, giving 5 9 2 4; last, row 3
    // takes its new values. Removing from the back keeps the numbers of the rows still to be
    // removed valid.
    const Case cases[] = {
        {"first fill", "", "1 2 3", {"insert 0-2"}},
        {"emptied", "1 2 3", "", {"remove 0-2"}},
        {"unchanged", "1 2 3", "1 2 3", {}},
        {"one watched again comes first", "1 2 3 4", "3 1 2 4", {"move 2-2 to 0"}},
        {"one removed", "1 2 3", "1 3", {"remove 1-1"}},
        {"a run inserted", "1 2 3", "1 8 9 2 3", {"insert 1-2"}},
        {"one entry's values", "1 2 3", "1 2' 3", {"data 1-1"}},
        {"neighbouring values in one signal", "1 2 3 4", "1 2' 3' 4", {"data 1-2"}},
        {"a series is not the film with its id", "1 2", "1 t2", {"remove 1-1", "insert 1-1"}},
        {"a repeated key", "1 1 2", "1 2", {"remove 1-1"}},
        {"a repeated key added", "1 2", "1 2 1", {"insert 2-2"}},
        {"everything at once",
         "1 2 3 4 5",
         "5 9 2 4'",
         {"remove 2-2", "remove 0-0", "move 2-2 to 0", "insert 1-1", "data 3-3"}},
        {"reversed", "1 2 3", "3 2 1", {"move 2-2 to 0", "move 2-2 to 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaListItemModel model;
        // Filled before the watcher is attached, so that only the second setItems() is recorded.
        model.setItems(entries(c.before));
        test::ModelChanges changes(&model);
        QSignalSpy counted(&model, &KeyedListModel::countChanged);
        model.setItems(entries(c.after));
        EXPECT_EQ(changes.take(), c.changes);
        EXPECT_EQ(codes(model.items()), codes(entries(c.after)));
        EXPECT_EQ(model.count(), entries(c.after).size());
        // One signal when the size differs, however many rows changed, and none otherwise: "1 2"
        // to "1 t2" removes and inserts a row but keeps the count at 2.
        EXPECT_EQ(counted.size(), c.before.split(u' ', Qt::SkipEmptyParts).size() ==
                                          c.after.split(u' ', Qt::SkipEmptyParts).size()
                                      ? 0
                                      : 1);
    }
}

TEST(MediaListItemModel, RolesGiveTheWholeEntryAndItsShownValues) {
    MediaListItemModel model;
    MediaListModel::Fields f;
    f.id = 42;
    f.mediaType = MediaListModel::kTv;
    f.title = QStringLiteral("Deep Field");
    f.posterPath = QStringLiteral("https://img.example/p.jpg");
    f.progress = 0.25;
    model.setItems({MediaListModel(f)});

    const QHash<int, QByteArray> names = model.roleNames();
    // Finds the role by its name, as QML does, so the test does not depend on role numbers.
    const auto value = [&](const QByteArray& role) {
        return model.data(model.index(0), names.key(role));
    };
    EXPECT_EQ(value("media").value<MediaListModel>().id(), 42);
    EXPECT_EQ(value("mediaId").toInt(), 42);
    EXPECT_EQ(value("mediaType").toString(), MediaListModel::kTv);
    EXPECT_EQ(value("title").toString(), QStringLiteral("Deep Field"));
    EXPECT_EQ(value("posterUrl").toString(), QStringLiteral("https://img.example/p.jpg"));
    EXPECT_EQ(value("backdropUrl").toString(), QString());
    EXPECT_DOUBLE_EQ(value("progress").toDouble(), 0.25);
    // Qt keeps the numbers below UserRole for its own roles, such as DisplayRole.
    for (const int role : names.keys())
        EXPECT_GE(role, Qt::UserRole) << names.value(role).constData();

    EXPECT_EQ(model.get(0).title(), QStringLiteral("Deep Field"));
    EXPECT_EQ(model.get(1).id(), 0) << "outside the list: an empty entry";
    EXPECT_FALSE(model.data(model.index(1), names.key("media")).isValid());
}

TEST(MediaListSliceModel, FollowsTheFirstRowsOfItsSourceRowByRow) {
    MediaListItemModel source;
    source.setItems(entries("1 2 3 4 5 6 7"));
    MediaListSliceModel slice;
    // Watches the slice, not the source, and is attached while the slice is still empty, so the
    // first fill is recorded too.
    test::ModelChanges changes(&slice);
    slice.setLimit(5);
    slice.setSource(&source);
    EXPECT_EQ(codes(slice.items()), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(changes.take(), QStringList{"insert 0-4"});

    // In the source this is a single move from row 6 to row 0. The slice never had 7, so it drops
    // 5 from its end and inserts 7 at the front, staying within its limit of 5.
    source.setItems(entries("7 1 2 3 4 5 6")); // from beyond the slice to its front
    EXPECT_EQ(codes(slice.items()), QStringList({"7", "1", "2", "3", "4"}));
    EXPECT_EQ(changes.take(), QStringList({"remove 4-4", "insert 0-0"}));

    source.setItems(entries("7 1 2' 3 4 5 6")); // one value inside, one change
    EXPECT_EQ(changes.take(), QStringList{"data 2-2"});
    source.setItems(entries("7 1 2' 3 4 5 6'")); // outside the slice: nothing
    EXPECT_EQ(changes.take(), QStringList{});

    // A negative limit means no limit: the five rows stay and just the two missing ones are added.
    slice.setLimit(-1);
    EXPECT_EQ(slice.count(), 7);
    EXPECT_EQ(changes.take(), QStringList{"insert 5-6"});

    // Held by pointer so that it can be destroyed while the slice still follows it.
    auto gone = std::make_unique<MediaListItemModel>();
    gone->setItems(entries("8 9"));
    slice.setSource(gone.get());
    EXPECT_EQ(codes(slice.items()), QStringList({"8", "9"}));
    // Discards the changes from switching sources, so the last check sees only what the
    // destruction caused.
    changes.take();
    gone.reset();
    EXPECT_EQ(slice.count(), 0) << "a destroyed source leaves an empty slice";
    EXPECT_EQ(changes.take(), QStringList{"remove 0-1"});
}

} // namespace tavelo
