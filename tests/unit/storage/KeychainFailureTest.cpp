// Without a Secret Service the credential store fails at once, naming the store and the remedy;
// nothing falls back to a plain file.
#include "TestSupport.h"
#include "storage/KeychainSecureStorage.h"
#include "storage/SecureStorageError.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace tavelo::test;

TEST(KeychainFailureTest, NoSecretServiceFailsWithTheRemedy) {
    IsolatedHome home;
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavelo-test-bus");
    KeychainSecureStorage storage(QStringLiteral("TaveloTest"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                runTask(storage.read(QStringLiteral("entry")));
            else
                runUntilDone(storage.write(QStringLiteral("entry"), QStringLiteral("value")));
            ADD_FAILURE() << "the credential store answered";
        } catch (const SecureStorageError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(QStringLiteral("secure credential store"))) << e.what();
            EXPECT_TRUE(message.contains(QStringLiteral("scripts/with-keyring"))) << e.what();
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    // No plaintext fallback file anywhere under the isolated home.
    QStringList files;
    for (QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    EXPECT_TRUE(files.isEmpty()) << files.join(u',').toStdString();
}
