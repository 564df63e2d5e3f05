// Folders: the example folders, text-ordered ids, creating, deleting and toggling titles.
#include "LibraryTestSupport.h"
#include "library/data/LibraryRepository.h"
#include "library/presentation/LibraryBloc.h"
#include "playlist/data/PlaylistRepository.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tavelo;
using test::media;

namespace {

// Keeps the order of the folders, so a comparison checks their sorting too.
QStringList titles(const QList<PlaylistModel>& folders) {
    QStringList out;
    for (const PlaylistModel& f : folders)
        out.append(f.title());
    return out;
}

// In the order of their ids "1", "2" and "3", which is also the order in which they are listed.
const QStringList kExamples = {QStringLiteral("Weekend Binge"),
                               QStringLiteral("Sci-Fi Masterpieces"),
                               QStringLiteral("Blockbuster Action")};

// As the clock reads now at each call, a test decides which id a new folder gets by setting now
// before creating it.
class PlaylistTest : public ::testing::Test {
protected:
    test::LibraryBoxes boxes;
    QDateTime now = test::fixedNow();
    PlaylistRepository repository{[this] { return now; }};
};

} // namespace

TEST_F(PlaylistTest, ExampleFoldersOnFirstRunAndUserFoldersSortBetweenThem) {
    // Reading an empty store writes the three examples. Other tests here call fetchPlaylists()
    // first for just this effect.
    const QList<PlaylistModel> first = repository.fetchPlaylists();
    EXPECT_EQ(titles(first), kExamples);
    for (const PlaylistModel& f : first)
        EXPECT_EQ(f.itemCount(), 0);
    EXPECT_EQ(first[0].iconName(), QStringLiteral("local_activity"));
    EXPECT_EQ(first[2].iconName(), QStringLiteral("flash_on"));

    // Two folders with one name are two folders; 13-digit ids list after "1" and before "2".
    repository.createPlaylist(QStringLiteral("Mine"), QStringLiteral("favorite"));
    // A folder's id is its creation time in milliseconds, so one millisecond more gives the second
    // folder an id of its own.
    now = now.addMSecs(1);
    repository.createPlaylist(QStringLiteral("Mine"), QStringLiteral("bookmark"));
    const QList<PlaylistModel> folders = repository.fetchPlaylists();
    EXPECT_EQ(titles(folders), (QStringList{kExamples[0], QStringLiteral("Mine"),
                                            QStringLiteral("Mine"), kExamples[1], kExamples[2]}));
    // The id is compared as text, character by character: "1" comes before "1740…", and that
    // before "2", although the number is far larger than 2.
    EXPECT_EQ(folders[1].id(), QString::number(test::fixedNow().toMSecsSinceEpoch()));
    // The later of the two equal names has the larger id and comes second, which its icon
    // confirms.
    EXPECT_EQ(folders[2].iconName(), QStringLiteral("bookmark"));
}

TEST_F(PlaylistTest, TogglingATitleTwiceRemovesItAndADeletedFolderStaysDeleted) {
    repository.fetchPlaylists();
    repository.toggleMediaInPlaylist(QStringLiteral("2"), media(27205));
    repository.toggleMediaInPlaylist(QStringLiteral("2"), media(157336, MediaListModel::kTv));
    // Folder "2" is at index 1. This is a copy of the stored record, so it has to be fetched again
    // after the next toggle.
    PlaylistModel folder = repository.fetchPlaylists()[1];
    ASSERT_EQ(folder.itemCount(), 2);
    EXPECT_EQ(folder.mediaItems()[1].mediaType(), MediaListModel::kTv) << "insertion order";
    EXPECT_TRUE(folder.containsMedia(27205));

    // A series copy with the same id counts as the same title.
    repository.toggleMediaInPlaylist(QStringLiteral("2"), media(27205, MediaListModel::kTv));
    // The toggle was sent with a series while the movie was stored. It removed the movie, so
    // titles are matched by id and not by media type.
    folder = repository.fetchPlaylists()[1];
    EXPECT_FALSE(folder.containsMedia(27205));
    EXPECT_EQ(folder.title(), QStringLiteral("Sci-Fi Masterpieces"));
    EXPECT_EQ(folder.iconName(), QStringLiteral("rocket_launch"));

    // A folder is left after this deletion, so the examples are not written again and "3" stays
    // away.
    repository.deletePlaylist(QStringLiteral("3"));
    repository.toggleMediaInPlaylist(QStringLiteral("3"), media(1));
    EXPECT_FALSE(Boxes::box(BoxNames::playlists).containsKey("3")) << "no folder is made";
}

TEST_F(PlaylistTest, DeletingAllThreeExamplesBringsThemBackEmpty) {
    LibraryRepository history;
    // The bloc gets a playlist repository of its own. It shares the open boxes with the fixture's
    // repository, not the object.
    LibraryBloc bloc(history, std::make_unique<PlaylistRepository>([this] { return now; }));
    bloc.load();
    bloc.add(PlaylistMediaToggled{QStringLiteral("1"), media(8)});
    ASSERT_EQ(bloc.playlists()[0].itemCount(), 1);
    // The first two deletions leave a folder behind. The third empties the store, and the refresh
    // that follows it reads an empty store and writes the examples again.
    for (const char* id : {"1", "2", "3"})
        bloc.add(PlaylistDeleted{QString::fromLatin1(id)});
    EXPECT_EQ(titles(bloc.playlists()), kExamples) << "the refresh after the deletion refills";
    // Title 8 was in the old folder "1" and does not come back, as the folder is written anew.
    EXPECT_EQ(bloc.playlists()[0].itemCount(), 0);

    // With a folder of the user's own left, the examples stay gone.
    bloc.add(PlaylistCreated{QStringLiteral("Late Night"), QStringLiteral("favorite")});
    for (const char* id : {"1", "2", "3"})
        bloc.add(PlaylistDeleted{QString::fromLatin1(id)});
    EXPECT_EQ(titles(bloc.playlists()), QStringList{QStringLiteral("Late Night")});
}

TEST_F(PlaylistTest, MalformedFolderRecordsEmptyTheList) {
    repository.fetchPlaylists();
    Box& box = Boxes::box(BoxNames::playlists);
    const QVariantMap good = box.get("1").toMap();
    // Three copies of a readable record, each with one fault: no id, a number as title, and a text
    // where a title's map belongs.
    const QList<QVariantMap> bad = [&] {
        QVariantMap noId = good, numericTitle = good, badItem = good, nullIcon = good;
        noId.remove(QStringLiteral("id"));
        numericTitle.insert(QStringLiteral("title"), 5);
        badItem.insert(QStringLiteral("mediaItems"), QVariantList{QStringLiteral("x")});
        return QList<QVariantMap>{noId, numericTitle, badItem};
    }();
    // Each record overwrites key "1", so there is one bad record at a time. Folders "2" and "3"
    // stay readable, and the list is empty all the same.
    for (const QVariantMap& record : bad) {
        box.put("1", record);
        EXPECT_TRUE(repository.fetchPlaylists().isEmpty());
    }
    // A null icon name is tolerated, unlike the faults above: the folder is listed with a default
    // icon.
    QVariantMap nullIcon = good;
    nullIcon.insert(QStringLiteral("iconName"), QVariant::fromValue(nullptr));
    box.put("1", nullIcon);
    EXPECT_EQ(repository.fetchPlaylists()[0].iconName(), QStringLiteral("folder_rounded"));
}
