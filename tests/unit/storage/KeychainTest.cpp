// Against the real credential store (run inside scripts/with-keyring): QtKeychain entries, and the
// storage key as start-up creates and reads it.
#include "StorageTestSupport.h"
#include "config/AppConfig.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "storage/KeychainSecureStorage.h"
#include "storage/SecureHiveService.h"

#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// What the keyring itself holds for `entry` of `service`, through the libsecret command line.
QString secretToolLookup(const QString& service, const QString& entry) {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"),
                                               service, QStringLiteral("user"), entry});
    // Waits at most QProcess's default 30 seconds. If the tool cannot start or finds nothing, the
    // output stays empty and the caller's comparison fails.
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// A service name of its own per test, so tests see only their own entries.
QString freshService() {
    return QStringLiteral("TaveloTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(KeychainTest, EntriesAreWrittenReadAndReplacedInTheKeyring) {
    const QString service = freshService();
    KeychainSecureStorage storage(service);
    EXPECT_EQ(runTask(storage.read(QStringLiteral("entry"))), std::nullopt);
    runUntilDone(storage.write(QStringLiteral("entry"), QStringLiteral("first")));
    runUntilDone(storage.write(QStringLiteral("entry"), QStringLiteral("second")));
    EXPECT_EQ(runTask(storage.read(QStringLiteral("entry"))),
              std::optional<QString>(QStringLiteral("second")));
    // Looks the entry up by a second road, so a value held only inside the storage object would
    // not pass.
    EXPECT_EQ(secretToolLookup(service, QStringLiteral("entry")), QStringLiteral("second"));
}

TEST(KeychainTest, StartUpCreatesTheKeyOnceAndReopensTheBoxesWithIt) {
    IsolatedHome home;
    AppConfig::loadFromText(QStringLiteral("HIVE_KEY=tavelo_test_key\n"));
    Boxes::init(home.path() + QStringLiteral("/documents"));
    const QString service = freshService();
    // Builds a new service and storage object on each call, so the second call stands for a new
    // start: only the keyring and the box files carry over.
    const auto openAll = [&] {
        SecureHiveService hive(std::make_shared<KeychainSecureStorage>(service));
        for (const QLatin1String name : BoxNames::startup())
            runTask(hive.openEncryptedBox(QString(name)));
    };

    openAll();
    const QString stored = secretToolLookup(service, QStringLiteral("tavelo_test_key"));
    // 32 bytes in padded Base64 take 11 groups of 4 characters, hence 44.
    ASSERT_EQ(stored.size(), 44);
    EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);
    Boxes::box(BoxNames::settings).put("settings_theme", "Light");

    // An open box would be handed back without asking for the key, so all are closed to make the
    // second round read it.
    Boxes::closeAll();
    openAll();
    // The same text as before shows that the second start made no new key; the theme read back
    // below shows that the key still opens the box.
    EXPECT_EQ(secretToolLookup(service, QStringLiteral("tavelo_test_key")), stored);
    EXPECT_EQ(Boxes::box(BoxNames::settings).get("settings_theme"), QVariant("Light"));
    Boxes::closeAll();
    AppConfig::reset();
}

} // namespace
