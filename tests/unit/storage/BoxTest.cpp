// The box layer: values and keys as stored, order, durability through reopening, and the
// failures that must name the box.
#include "storage/Box.h"
#include "StorageTestSupport.h"
#include "storage/BoxError.h"
#include "storage/BoxValueCodec.h"
#include "storage/Boxes.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
#include <sqlcipher/sqlite3.h>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// A fixed 32-byte key, so a box can be opened again with the same key or with one that differs in
// a single byte.
const QByteArray kKey =
    QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// A valid variant holding nullptr, the form in which a box gives back null. It differs from
// QVariant(), which is invalid and is turned into this form when stored.
QVariant null() {
    return QVariant::fromValue(nullptr);
}

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override { Boxes::init(home.path() + QStringLiteral("/documents")); }
    void TearDown() override { Boxes::closeAll(); }

    // Closes every box and opens `name` again from its file.
    Box& reopen(const QString& name, const QByteArray& key = kKey) {
        // Opening a box that is already open returns it as it is, so without closing first nothing
        // would be read from the file. References taken before this call must not be used after
        // it.
        Boxes::closeAll();
        return Boxes::open(name, key);
    }

    IsolatedHome home;
};

// One value to store and the form it must come back in. The name serves as the box key as well as
// the failure message, so it has to be unique within the list.
struct ValueCase {
    const char* name;
    QVariant input;
    QVariant expected; // canonical form
};

TEST_F(BoxTest, ValuesKeepTheirTypesThroughAReopen) {
    QVariantMap entry{{"id", 1399LL},
                      {"popularity", 7.0},
                      {"vote_average", 8.25},
                      {"title", null()},
                      {"adult", false},
                      {"genre_ids", QVariantList{18LL, 10765LL}},
                      {"nested", QVariantMap{{"empty", QVariantList{}}, {"map", QVariantMap{}}}}};
    // JSON has a single number type, yet the 5 must come back as an integer and the 7.5 as a real.
    const QJsonObject json =
        QJsonDocument::fromJson(R"({"id": 5, "vote_average": 7.5, "title": null})").object();
    // Integers widen to qint64 and float to double, text lists become variant lists and hashes
    // become maps. A whole real such as 2.0 must not turn into the integer 2.
    const std::vector<ValueCase> cases = {
        {"int", 42, 42LL},
        {"int64 min", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()},
        {"unsigned", 7u, 7LL},
        {"whole real stays real", 2.0, 2.0},
        {"real", 0.1, 0.1},
        {"negative zero", -0.0, -0.0},
        {"float", 1.5f, 1.5},
        {"true", true, true},
        {"false", false, false},
        {"invalid is null", QVariant(), null()},
        {"null", null(), null()},
        {"empty text", QString(), QString()},
        {"text", QStringLiteral("Dune \u00e9\u2713 \U0001D11E"),
         QStringLiteral("Dune \u00e9\u2713 \U0001D11E")},
        {"text list", QStringList{"a", "b"}, QVariantList{"a", "b"}},
        {"mixed list", QVariantList{1, 1.5, "x", QVariant(), true},
         QVariantList{1LL, 1.5, "x", null(), true}},
        {"map", entry, entry},
        {"hash", QVariantHash{{"b", 1}, {"a", 2.5}}, QVariantMap{{"a", 2.5}, {"b", 1LL}}},
        {"json object keeps integers", json,
         QVariantMap{{"id", 5LL}, {"vote_average", 7.5}, {"title", null()}}},
    };
    Box& box = Boxes::open(QStringLiteral("values_box"), kKey);
    for (const ValueCase& c : cases) {
        box.put(QString::fromLatin1(c.name), c.input);
        const QVariant now = box.get(QString::fromLatin1(c.name));
        // QVariant's own == converts between number types and would accept 2 for 2.0, so types are
        // compared too. This pass checks that the open box already gives the canonical form; the
        // second, after the reopen, checks what the file holds.
        EXPECT_TRUE(sameTyped(now, c.expected))
            << c.name << ": " << describeTyped(now).toStdString();
    }
    Box& again = reopen(QStringLiteral("values_box"));
    for (const ValueCase& c : cases) {
        const QVariant stored = again.get(QString::fromLatin1(c.name));
        EXPECT_TRUE(sameTyped(stored, c.expected))
            << c.name << ": " << describeTyped(stored).toStdString();
    }
    // get() gives null both for a stored null and for an absent key; containsKey() tells the two
    // apart.
    EXPECT_TRUE(again.containsKey("null"));
    EXPECT_FALSE(again.containsKey("absent"));
    EXPECT_TRUE(again.get("absent").isNull());
    EXPECT_EQ(again.get("absent", "fallback"), QVariant("fallback"));
}

TEST_F(BoxTest, ValuesABoxCannotHoldAreRefusedAndNothingIsWritten) {
    Box& box = Boxes::open(QStringLiteral("refuse_box"), {});
    box.put(1, "kept");
    // The largest quint64, 2^64-1, does not fit the signed 64-bit integers a box stores, and is
    // refused rather than wrapped to -1. The last case shows that the check reaches inside
    // containers.
    const std::vector<std::pair<const char*, QVariant>> refused = {
        {"date", QDateTime::currentDateTime()},
        {"bytes", QByteArray("raw")},
        {"huge unsigned", std::numeric_limits<quint64>::max()},
        {"date inside a map", QVariantMap{{"at", QDateTime::currentDateTime()}}},
    };
    for (const auto& [what, value] : refused) {
        try {
            box.put(2, value);
            ADD_FAILURE() << what << " was stored";
        } catch (const BoxError& e) {
            EXPECT_EQ(e.boxName(), QStringLiteral("refuse_box"));
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("refuse_box")))
                << e.what();
        }
    }
    // One bad value in a group keeps the whole group out.
    EXPECT_THROW(box.putAll({{3, "fine"}, {4, QDateTime::currentDateTime()}}), BoxError);
    // One list wrapped kMaxDepth + 5 times is kMaxDepth + 6 levels deep, past the limit. The codec
    // must refuse it with an error instead of recursing further.
    QVariantList deep = {1};
    for (int i = 0; i < BoxValueCodec::kMaxDepth + 5; ++i)
        deep = QVariantList{deep};
    EXPECT_THROW(box.put(5, deep), BoxError);

    Box& again = reopen(QStringLiteral("refuse_box"), {});
    // Key 1 alone has reached the file: the refused puts to 2 and 5 and the group with 3 and 4
    // left nothing behind, not even the valid "fine".
    EXPECT_EQ(again.keys(), QList<BoxKey>{1});
}

TEST_F(BoxTest, IntegerAndTextKeysAreKeptApart) {
    Box& box = Boxes::open(QStringLiteral("keys_box"), kKey);
    box.put(5, "integer");
    box.put("5", "text");
    EXPECT_EQ(box.length(), 2);
    // Removing the integer 5 must leave the text "5" in place; a box that turned keys into text
    // would lose both.
    box.remove(5);
    Box& again = reopen(QStringLiteral("keys_box"));
    EXPECT_FALSE(again.containsKey(5));
    EXPECT_EQ(again.get("5"), QVariant("text"));
}

TEST_F(BoxTest, EntriesListIntegersThenTextsAndKeepTheirPlaceWhenReplaced) {
    Box& box = Boxes::open(QStringLiteral("order_box"), kKey);
    for (const BoxKey& key : {BoxKey("b"), BoxKey(10), BoxKey("1700000000000"), BoxKey("a"),
                              BoxKey(-3), BoxKey(2), BoxKey("1"), BoxKey("2"), BoxKey("B")})
        box.put(key, key.describe());
    box.put(10, "replaced");
    // Integers sort by value, then texts character by character: "1700000000000" comes before "2"
    // because '1' is less than '2', and "B" before "a" because capitals have lower codes.
    // Replacing the value of 10 leaves it at index 2.
    const QList<BoxKey> expected = {-3, 2, 10, "1", "1700000000000", "2", "B", "a", "b"};
    EXPECT_EQ(box.keys(), expected);
    EXPECT_EQ(box.values().at(2), QVariant("replaced"));
    // The open box and the file must agree on the order, or a list would be rearranged after a
    // restart.
    EXPECT_EQ(reopen(QStringLiteral("order_box")).keys(), expected);
}

TEST_F(BoxTest, AddUsesIncreasingIntegerKeysThatSurviveDeletesAndReopening) {
    Box& box = Boxes::open(QStringLiteral("search_box"), kKey);
    EXPECT_EQ(box.add("first"), 0);
    EXPECT_EQ(box.add("second"), 1);
    box.put("text keys do not count", 1);
    box.remove(1);
    EXPECT_EQ(box.add("third"), 2); // a deleted key is not handed out again while open
    // An explicit integer key moves the counter on: after 40, add() gives 41, so it cannot
    // overwrite an entry placed by hand.
    box.put(40, "explicit");
    EXPECT_EQ(box.add("fourth"), 41);

    Box& again = reopen(QStringLiteral("search_box"));
    // The counter is taken up again from the stored keys: the highest in the file is 41, so the
    // next is 42.
    EXPECT_EQ(again.add("fifth"), 42);
    EXPECT_EQ(again.values(), (QVariantList{"first", "third", "explicit", "fourth", "fifth", 1LL}));
}

TEST_F(BoxTest, EveryKindOfWriteIsOnDiskAfterReopening) {
    Box& box = Boxes::open(QStringLiteral("writes_box"), kKey);
    box.putAll({{1, "one"}, {2, "two"}, {3, "three"}, {"x", "ex"}});
    // Keys that are not in the box, "never there" here and 99 below, are passed over without an
    // error. Of 1, 2, 3 and "x" this leaves 2 and 3.
    box.removeAll({1, "x", "never there"});
    box.remove(99);
    box.put(2, QVariantMap{{"progress", 0.5}});
    Box& again = reopen(QStringLiteral("writes_box"));
    EXPECT_EQ(again.keys(), (QList<BoxKey>{2, 3}));
    EXPECT_TRUE(sameTyped(again.get(2), QVariantMap{{"progress", 0.5}}));
    // clear() returns how many entries it removed.
    EXPECT_EQ(again.clear(), 2);
    EXPECT_TRUE(reopen(QStringLiteral("writes_box")).isEmpty());
}

TEST_F(BoxTest, RelaxedWritesReadBackAfterReopeningAndSyncPutsThemInTheMainFile) {
    const QString name = QStringLiteral("ticks_box");
    Box& box = Boxes::open(name, kKey);
    box.put(1, QVariantMap{{"progress", 0.1}});
    // Replaces a synced value with a relaxed one, so a copy that missed the relaxed write would
    // show 0.1 instead of 0.25.
    box.put(1, QVariantMap{{"progress", 0.25}}, Box::Durability::Relaxed);
    box.put(2, "two", Box::Durability::Relaxed);
    box.put(3, "three"); // synced again after relaxed ones
    box.put(4, 4LL, Box::Durability::Relaxed);
    box.sync();
    box.sync(); // nothing left to bring to the disk

    // The main file alone, without its log, holds everything once synced.
    const QString copyDir = home.path() + QStringLiteral("/copy");
    ASSERT_TRUE(QDir().mkpath(copyDir));
    writeFile(copyDir + QStringLiteral("/ticks_box.box"), readFile(Boxes::filePath(name)));
    {
        // Opened through Box directly, because Boxes already has this name open and would return
        // that box instead of reading the copy. The block closes the copy before the test goes on.
        const auto copy = Box::open(name, copyDir + QStringLiteral("/ticks_box.box"), kKey);
        EXPECT_EQ(copy->keys(), (QList<BoxKey>{1, 2, 3, 4}));
        EXPECT_TRUE(sameTyped(copy->get(1), QVariantMap{{"progress", 0.25}}));
        EXPECT_TRUE(sameTyped(copy->get(4), 4LL));
    }

    // No sync() follows this write: closing the box in the ordinary way must be enough to keep it.
    box.put(2, "relaxed after sync", Box::Durability::Relaxed);
    Box& again = reopen(name);
    EXPECT_EQ(again.keys(), (QList<BoxKey>{1, 2, 3, 4}));
    EXPECT_TRUE(sameTyped(again.get(1), QVariantMap{{"progress", 0.25}}));
    EXPECT_TRUE(sameTyped(again.get(2), QStringLiteral("relaxed after sync")));
}

TEST_F(BoxTest, BoxesAreLookedUpByNameAndRefuseBadNames) {
    EXPECT_THROW(Boxes::box(QStringLiteral("library_box")), BoxError);
    Box& opened = Boxes::open(QStringLiteral("library_box"), kKey);
    EXPECT_EQ(&Boxes::box(QStringLiteral("library_box")), &opened);
    EXPECT_EQ(&Boxes::openPlain(QStringLiteral("library_box")), &opened); // already open: as it is
    Boxes::openPlain(QStringLiteral("watchlist_box"));
    // The box is open without encryption, so asking for it with a key is an error. Returning it
    // would let the caller believe its data is encrypted.
    EXPECT_THROW(Boxes::open(QStringLiteral("watchlist_box"), kKey), BoxError);
    // The name becomes the file name, so an empty name, path separators, dots, capitals and spaces
    // are refused before they can lead out of the folder.
    for (const char* bad : {"", "../escape", "Upper", "a/b", "with space"})
        EXPECT_THROW(Boxes::openPlain(QString::fromLatin1(bad)), BoxError) << bad;
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/documents/library_box.box")));
}

TEST_F(BoxTest, EncryptedFilesHoldNoPlainTextAndPlainFilesDo) {
    Boxes::open(QStringLiteral("secret_box"), kKey).put(1, "a-very-recognisable-value");
    Boxes::openPlain(QStringLiteral("open_box")).put(1, "a-very-recognisable-value");
    // The files are read from outside, so the boxes are closed first; until then the newest writes
    // may sit in the log beside the main file.
    Boxes::closeAll();
    const QByteArray secret = readFile(Boxes::filePath(QStringLiteral("secret_box")));
    const QByteArray plain = readFile(Boxes::filePath(QStringLiteral("open_box")));
    EXPECT_FALSE(secret.startsWith("SQLite format 3"));
    EXPECT_FALSE(secret.contains("a-very-recognisable-value"));
    // An unencrypted SQLite file begins with this text. Finding it and the value here shows that
    // the checks on the encrypted file can fail at all.
    EXPECT_TRUE(plain.startsWith("SQLite format 3"));
    EXPECT_TRUE(plain.contains("a-very-recognisable-value"));
}

// The error must name the box and leave the file as it was: the data may still be recoverable.
void expectOpenFails(const QString& name, const QByteArray& key, const QString& expectedText) {
    // The box has to be closed when this helper is called, since an open one would be returned
    // without its file being read. After the failure the box must not count as open, and its file
    // must be the same byte for byte.
    const QString path = Boxes::filePath(name);
    const QByteArray before = readFile(path);
    try {
        Boxes::open(name, key);
        ADD_FAILURE() << name.toStdString() << " opened";
    } catch (const BoxError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QLatin1Char('\'') + name + QLatin1Char('\''))) << e.what();
        EXPECT_TRUE(message.contains(expectedText)) << e.what();
    }
    EXPECT_FALSE(Boxes::isOpen(name));
    EXPECT_EQ(readFile(path), before);
}

TEST_F(BoxTest, AWrongKeyFailsClearlyAtOpen) {
    Boxes::open(QStringLiteral("settings_box"), kKey).put("settings_theme", "Light");
    Boxes::closeAll();
    QByteArray otherKey = kKey;
    otherKey[0] = char(0xff);
    expectOpenFails(QStringLiteral("settings_box"), otherKey, QStringLiteral("storage key"));
    // Without a key the encrypted file is read as a plain one, so the message speaks of damage,
    // not of the key.
    expectOpenFails(QStringLiteral("settings_box"), {}, QStringLiteral("damaged"));
    // The right key still opens the box and finds its value, so the two failed attempts did it no
    // harm.
    EXPECT_EQ(Boxes::open(QStringLiteral("settings_box"), kKey).get("settings_theme"),
              QVariant("Light"));
}

TEST_F(BoxTest, ADamagedFileFailsClearlyAtOpen) {
    Box& big = Boxes::open(QStringLiteral("big_box"), kKey);
    // 200 texts of 500 characters, about 100,000 in all, spread over many pages, so damage in the
    // middle of the file hits stored data and not the header.
    for (int i = 0; i < 200; ++i)
        big.put(i, QString(500, QLatin1Char('a' + i % 26)));
    Boxes::openPlain(QStringLiteral("plain_box")).put(1, "x");
    Boxes::closeAll();
    const QByteArray original = readFile(Boxes::filePath(QStringLiteral("big_box")));

    struct Damage {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = original;
    // Flips a single bit, the smallest damage there is; opening must notice it even though the
    // rest of the file is intact.
    flipped[original.size() / 2] = char(flipped[original.size() / 2] ^ 0x40);
    // Each case starts from the undamaged bytes, so the damages do not add up. The extra 100 bytes
    // in the truncated case keep the cut off a page boundary.
    const std::vector<Damage> damages = {
        {"garbage", QByteArray(8192, 'z')},
        {"truncated", original.left(original.size() / 2 + 100)},
        {"one byte flipped", flipped},
        {"header zeroed", QByteArray(100, '\0') + original.mid(100)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        writeFile(Boxes::filePath(QStringLiteral("big_box")), d.bytes);
        expectOpenFails(QStringLiteral("big_box"), kKey, QStringLiteral("cannot be opened"));
    }
    writeFile(Boxes::filePath(QStringLiteral("plain_box")), QByteArray(4096, 'z'));
    expectOpenFails(QStringLiteral("plain_box"), {}, QStringLiteral("damaged"));
}

TEST_F(BoxTest, ADamagedRecordFailsTheOpenNamingBoxAndKey) {
    Boxes::openPlain(QStringLiteral("records_box")).put(7, "fine");
    Boxes::closeAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open(Boxes::filePath(QStringLiteral("records_box")).toUtf8().constData(), &db),
        SQLITE_OK);
    // Writes a value the codec cannot decode directly into the table, past the box. The box is
    // unencrypted so that plain SQLite calls can do this, and the connection is closed afterwards
    // so that the open fails on the record and not on a box in use.
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO entries VALUES (8, x'9f01');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // Entry 7 is still readable, but the whole box is refused rather than opened with an entry
    // missing.
    expectOpenFails(QStringLiteral("records_box"), {}, QStringLiteral("entry 8 is damaged"));
}

TEST_F(BoxTest, ABoxOpenElsewhereCannotBeOpenedAgain) {
    Boxes::open(QStringLiteral("busy_box"), kKey).put(1, "first");
    // A second connection (another process, in the field) would work behind the first one's copy.
    try {
        // Goes around Boxes, which would simply return the box that is already open. A second
        // connection from the same process is turned away like one from another.
        Box::open(QStringLiteral("busy_box"), Boxes::filePath(QStringLiteral("busy_box")), kKey);
        ADD_FAILURE() << "opened twice";
    } catch (const BoxError& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).contains(QStringLiteral("in use by another process")))
            << e.what();
    }
    Boxes::box(QStringLiteral("busy_box")).put(2, "still writable");
    EXPECT_EQ(reopen(QStringLiteral("busy_box")).length(), 2);
}

TEST(BoxValueCodecTest, EveryCutOfAValueIsRefusedAsDamaged) {
    const QByteArray bytes =
        BoxValueCodec::encode(
            QVariantMap{{"list", QVariantList{1, -2, 3.5, "text", QVariant(), true}},
                        {"map", QVariantMap{{"k", std::numeric_limits<qint64>::max()}}}})
            .bytes;
    // Starts at 0, so empty input is refused too, and ends one byte short of the whole value. No
    // prefix may pass for a shorter valid value.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(BoxValueCodec::decode(bytes.left(n)), BoxValueFormatError) << n;
    // One byte too many is refused as well: a value has to use up its input exactly.
    EXPECT_THROW(BoxValueCodec::decode(bytes + '\0'), BoxValueFormatError);
    // Not values a box writes: a byte string, a tag, an integer key in a map, 2^64-1.
    for (const char* hex : {"43616263", "c11a514b67b0", "a10102", "1bffffffffffffffff"})
        EXPECT_THROW(BoxValueCodec::decode(QByteArray::fromHex(hex)), BoxValueFormatError) << hex;
}

} // namespace
