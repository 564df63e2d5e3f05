// The test-only QML types, `import TaveloTest`, registered in every test binary that links the
// test doubles (before the first QML file loads).
#include "support/FakePlayer.h"
#include "support/FakePlayerFactory.h"
#include "support/TestMediaList.h"
#include "support/TestPlaylistList.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {
void registerTestTypes() {
    const char* const uri = "TaveloTest";
    qmlRegisterType<tavelo::test::FakePlayer>(uri, 1, 0, "FakePlayer");
    qmlRegisterType<tavelo::test::FakePlayerFactory>(uri, 1, 0, "FakePlayerFactory");
    qmlRegisterType<tavelo::test::TestMediaList>(uri, 1, 0, "TestMediaList");
    qmlRegisterType<tavelo::test::TestPlaylistList>(uri, 1, 0, "TestPlaylistList");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTestTypes)
