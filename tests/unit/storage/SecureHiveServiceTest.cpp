// The storage key's life in the credential store and the boxes it opens.
#include "storage/SecureHiveService.h"
#include "InMemorySecureStorage.h"
#include "StorageTestSupport.h"
#include "config/AppConfig.h"
#include "storage/Box.h"
#include "storage/BoxError.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Gives each test its own home directory, a configuration without HIVE_KEY, so that the default
// entry name applies, and a credential store it can inspect. The store is shared with the services
// under test, so its entries outlive any one service.
class SecureHiveServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_HOST=example.org\n"));
        Boxes::init(home.path() + QStringLiteral("/documents"));
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the boxes are closed while the home
        // directory object still exists.
        Boxes::closeAll();
        AppConfig::reset();
    }

    // What start-up does: the seven boxes, in order, through one service.
    void openStartupBoxes() {
        // A new service on each call stands for a new program start; only the store's entries and
        // the box files carry over.
        SecureHiveService service(storage);
        for (const QLatin1String name : BoxNames::startup())
            runTask(service.openEncryptedBox(QString(name)));
    }

    IsolatedHome home;
    std::shared_ptr<InMemorySecureStorage> storage = std::make_shared<InMemorySecureStorage>();
};

TEST_F(SecureHiveServiceTest, FirstRunWritesOneKeyThatOpensAllSevenBoxesOnLaterRuns) {
    openStartupBoxes();
    // The first box finds no entry and writes the key; the other six read that same entry.
    ASSERT_EQ(storage->writes, 1);
    ASSERT_EQ(storage->entries.keys(), QStringList{"ljziki_igfo_htt"});
    EXPECT_EQ(storage->reads, 7); // read again for every box
    const QString stored = storage->entries.first();
    EXPECT_EQ(stored.size(), 44); // 32 bytes, URL-safe Base64 with padding
    EXPECT_TRUE(stored.endsWith(QLatin1Char('=')));
    EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);
    for (const QLatin1String name : BoxNames::startup()) {
        EXPECT_TRUE(Boxes::box(name).isEncrypted()) << name.data();
        Boxes::box(name).put("written", QString(name));
    }

    // A later run: same entry, no new key, every box readable.
    Boxes::closeAll();
    openStartupBoxes();
    EXPECT_EQ(storage->writes, 1);
    EXPECT_EQ(storage->entries.first(), stored);
    for (const QLatin1String name : BoxNames::startup())
        EXPECT_EQ(Boxes::box(name).get("written"), QVariant(QString(name)));
}

// Covers a named entry, an empty name and no name at all; the last two both fall back to the
// default entry.
TEST_F(SecureHiveServiceTest, TheConfigurationNamesTheKeyEntry) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("HIVE_KEY=tavelo_storage_key\n"), QStringLiteral("tavelo_storage_key")},
        {QStringLiteral("HIVE_KEY=\n"), QStringLiteral("ljziki_igfo_htt")},
        {QStringLiteral("OTHER=1\n"), QStringLiteral("ljziki_igfo_htt")},
    };
    for (const auto& [config, entry] : cases) {
        SCOPED_TRACE(config.toStdString());
        AppConfig::loadFromText(config);
        storage->entries.clear();
        // Each case needs its own directory, because clearing the entries makes the next key a
        // different one and older box files would not open with it. The last two cases share an
        // entry name, so the text length keeps them apart: 10 and 8 characters.
        Boxes::init(home.path() + QStringLiteral("/documents-") + entry +
                    QString::number(config.size()));
        SecureHiveService service(storage);
        runTask(service.openEncryptedBox(QStringLiteral("library_box")));
        EXPECT_EQ(storage->entries.keys(), QStringList{entry});
        // Read once, then fixed for the service's life.
        AppConfig::loadFromText(QStringLiteral("HIVE_KEY=changed_later\n"));
        EXPECT_EQ(service.keyName(), entry);
    }
}

TEST_F(SecureHiveServiceTest, AnEmptyEntryCountsAsAbsentAndIsReplaced) {
    storage->entries.insert(QStringLiteral("ljziki_igfo_htt"), QString());
    openStartupBoxes();
    // Seven opens still give one write: the first replaces the empty entry and the others find the
    // new key.
    EXPECT_EQ(storage->writes, 1);
    EXPECT_EQ(storage->entries.value(QStringLiteral("ljziki_igfo_htt")).size(), 44);
}

TEST_F(SecureHiveServiceTest, AnUnusableStoredKeyFailsAndIsNeverOverwritten) {
    // Valid Base64 that decodes to 16 bytes instead of 32, so the length check is tried apart from
    // the decoding.
    const QString sixteenBytes =
        QString::fromLatin1(QByteArray(16, 'k').toBase64(QByteArray::Base64UrlEncoding));
    for (const QString& bad : {QStringLiteral("not base64 at all!"), sixteenBytes}) {
        SCOPED_TRACE(bad.toStdString());
        // Put straight into the map, which does not count as a write, so the write count below can
        // stay 0 through both passes.
        storage->entries.insert(QStringLiteral("ljziki_igfo_htt"), bad);
        SecureHiveService service(storage);
        try {
            runTask(service.openEncryptedBox(QStringLiteral("settings_box")));
            ADD_FAILURE() << "opened";
        } catch (const SecureStorageError& e) {
            EXPECT_TRUE(
                QString::fromUtf8(e.what()).contains(QStringLiteral("secure credential store")))
                << e.what();
        }
        // Replacing the entry would lose the only copy of whatever it held, and with it any box
        // written under that key.
        EXPECT_EQ(storage->entries.value(QStringLiteral("ljziki_igfo_htt")), bad);
        EXPECT_EQ(storage->writes, 0);
        EXPECT_FALSE(Boxes::isOpen(QStringLiteral("settings_box")));
    }
}

TEST_F(SecureHiveServiceTest, ACredentialStoreFailureOpensNothingAndWritesNoFile) {
    storage->failing = true;
    SecureHiveService service(storage);
    EXPECT_THROW(runTask(service.openEncryptedBox(QStringLiteral("search_history"))),
                 SecureStorageError);
    EXPECT_FALSE(Boxes::isOpen(QStringLiteral("search_history")));
    // The key has to be read before the box file is created; the other order would leave a file
    // behind here.
    EXPECT_FALSE(QFile::exists(Boxes::filePath(QStringLiteral("search_history"))));
}

TEST_F(SecureHiveServiceTest, ALostKeyLeavesTheBoxesUnreadableWithAnErrorNamingTheBox) {
    openStartupBoxes();
    Boxes::box(BoxNames::library).put(1399, QVariantMap{{"id", 1399}});
    Boxes::closeAll();
    storage->entries.clear(); // the entry is gone, the files remain: a new key is made
    // With the entry gone, this service makes a new key, which does not fit the files written
    // under the old one. The failure therefore comes from the box as a BoxError, not from the
    // credential store.
    SecureHiveService service(storage);
    try {
        runTask(service.openEncryptedBox(QStringLiteral("search_history")));
        ADD_FAILURE() << "opened with another key";
    } catch (const BoxError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("'search_history'")))
            << e.what();
    }
}

TEST_F(SecureHiveServiceTest, PlainBoxesOpenWithoutTheKeyAlsoOnFirstRun) {
    for (const QLatin1String name : {BoxNames::watchlist, BoxNames::downloads}) {
        Box& box = Boxes::openPlain(name);
        EXPECT_FALSE(box.isEncrypted());
        box.put("27205_Default_0_0", QVariantMap{{"id", 27205}});
    }
    // The sum is 0 only if neither counter moved, so opening and writing plain boxes never reached
    // the credential store.
    EXPECT_EQ(storage->reads + storage->writes, 0);
    SecureHiveService service(storage);
    EXPECT_THROW(runTask(service.openEncryptedBox(BoxNames::watchlist)),
                 BoxError); // open plain already
    Boxes::closeAll();
    // An unencrypted SQLite file begins with this readable text, which shows that the box really
    // is plain on disk.
    EXPECT_TRUE(readFile(Boxes::filePath(BoxNames::downloads)).startsWith("SQLite format 3"));
}

TEST_F(SecureHiveServiceTest, OpeningAnOpenBoxReturnsItWithoutAskingForTheKey) {
    SecureHiveService service(storage);
    Box* first = runTask(service.openEncryptedBox(QStringLiteral("analytics_box")));
    Box* second = runTask(service.openEncryptedBox(QStringLiteral("analytics_box")));
    EXPECT_EQ(first, second);
    // The one read belongs to the first call, which also created the key; the second call returned
    // the same pointer before reaching the store.
    EXPECT_EQ(storage->reads, 1);
}

TEST_F(SecureHiveServiceTest, TheKeyNameNeedsTheConfiguration) {
    AppConfig::reset();
    // Building the service without a configuration succeeds; the error comes only when a box is
    // opened and the entry name is needed.
    SecureHiveService service(storage);
    EXPECT_THROW(runTask(service.openEncryptedBox(QStringLiteral("library_box"))), ConfigError);
}

} // namespace
