// The saved downloads: size texts, records under their key, orphan clean-up and deletion.
#include "downloads/data/DownloadsRepository.h"
#include "DownloadsTestSupport.h"
#include "TestSupport.h"
#include "downloads/data/DownloadKey.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace std::chrono_literals;

// fileSizeText gives whole megabytes below one gigabyte, so 1536 bytes read "0 MB"; storageText
// picks a fitting unit with one decimal, so they read "1.5 KB". Zero is "0 MB" in both. The unit
// is chosen before rounding: 1073741823 is one byte short of a gigabyte, stays in megabytes and
// rounds up to 1024.
TEST(DownloadsRepository, SizeTextsFollowTheirTwoRules) {
    struct Case {
        qint64 bytes;
        const char* fileSize;
        const char* storage;
    };
    const Case cases[] = {
        {1610612736, "1.5 GB", "1.5 GB"},
        {52428800, "50 MB", "50.0 MB"},
        {1536, "0 MB", "1.5 KB"},
        {734003200, "700 MB", "700.0 MB"},
        {0, "0 MB", "0 MB"},
        {1073741823, "1024 MB", "1024.0 MB"},
        {1, "0 MB", "1.0 B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadsRepository::fileSizeText(c.bytes), c.fileSize) << c.bytes;
        EXPECT_EQ(DownloadsRepository::storageText(c.bytes), c.storage) << c.bytes;
    }
}

// A missing season or episode is written as 0, so a key has all its parts for films too.
TEST(DownloadsRepository, DownloadKeysNameEveryPart) {
    EXPECT_EQ(DownloadKey::of(27205, "Default", std::nullopt, std::nullopt), "27205_Default_0_0");
    EXPECT_EQ(DownloadKey::of(1399, "Q", 2, 5), "1399_Q_2_5");
}

TEST(DownloadsRepository, SavesUnderTheKeyListsNewestFirstAndDropsOrphans) {
    test::DownloadBoxes boxes;
    DownloadsRepository repository(0ms);
    EXPECT_TRUE(repository.fetchDownloads().isEmpty());
    EXPECT_EQ(repository.getStorageUsage(), "0 MB");
    ASSERT_FALSE(Boxes::box(BoxNames::downloads).isEncrypted());

    const QString film = boxes.makeFile("Film_1080p.mp4", 52428800);
    const QString episode = boxes.makeFile("Show_S2E5_720p.mp4", 1536);
    const DownloadModel first = test::runTask(repository.saveCompletedDownload(
        27205, "Film", std::nullopt, film, "movie", "1080p", std::nullopt, std::nullopt));
    EXPECT_EQ(first.fileSize, "50 MB");
    const DownloadModel second = test::runTask(repository.saveCompletedDownload(
        1399, "Show (S2 E5)", QString("https://img/p.jpg"), episode, "tv", "720p", 2, 5));

    Box& box = Boxes::box(BoxNames::downloads);
    // The box lists its keys in text order, not in the order of saving: "1399" sorts before
    // "27205" although it was saved second. The list therefore needs its own newest-first order.
    EXPECT_EQ(box.keys(), (QList<BoxKey>{"1399_720p_2_5", "27205_1080p_0_0"}));
    const QJsonObject stored = QJsonObject::fromVariantMap(box.get("1399_720p_2_5").toMap());
    EXPECT_EQ(DownloadModel::fromJson(stored), second);
    EXPECT_TRUE(stored.value("seasonNumber").isDouble());
    // A film has no season. This check holds for a stored null as well as for a missing key.
    EXPECT_TRUE(box.get("27205_1080p_0_0").toMap().value("seasonNumber").isNull());

    QList<DownloadModel> listed = repository.fetchDownloads();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].id, 1399) << "newest first";
    // 52428800 + 1536 bytes is about 50.001 MB, which one decimal shows as "50.0 MB".
    EXPECT_EQ(repository.getStorageUsage(), "50.0 MB");

    // A file deleted outside the app: its record goes at the next load.
    ASSERT_TRUE(QFile::remove(film));
    listed = repository.fetchDownloads();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_FALSE(box.containsKey("27205_1080p_0_0"));

    // Removes both the record and the file. Season and episode must be passed, as they are part of
    // the key.
    repository.deleteDownload(1399, "720p", episode, 2, 5);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(QFile::exists(episode));
}

TEST(DownloadsRepository, AMalformedRecordEmptiesTheListButKeepsTheBox) {
    test::DownloadBoxes boxes;
    DownloadsRepository repository(0ms);
    const QString path = boxes.makeFile("a.mp4", 10);
    test::runTask(repository.saveCompletedDownload(1, "A", std::nullopt, path, "movie", "Default",
                                                   std::nullopt, std::nullopt));
    Box& box = Boxes::box(BoxNames::downloads);
    QVariantMap bad = box.get("1_Default_0_0").toMap();
    // An id that is text instead of a number makes this record unreadable. It still names an
    // existing file, so it cannot be dropped as an orphan.
    bad.insert("id", "one");
    box.put("2_Default_0_0", bad);
    // One bad record empties the whole list, yet both records stay in the box, so a read failure
    // never costs the user data.
    EXPECT_TRUE(repository.fetchDownloads().isEmpty());
    EXPECT_EQ(box.length(), 2);

    // Optional keys may be missing; "quality" falls back to "Default".
    QVariantMap minimal = box.get("1_Default_0_0").toMap();
    minimal.remove("quality");
    minimal.remove("posterUrl");
    const DownloadModel read = DownloadModel::fromJson(QJsonObject::fromVariantMap(minimal));
    EXPECT_EQ(read.quality, "Default");
    // The file path has no fallback: without it the record cannot be read and fromJson throws.
    minimal.remove("filePath");
    EXPECT_ANY_THROW(DownloadModel::fromJson(QJsonObject::fromVariantMap(minimal)));
}
