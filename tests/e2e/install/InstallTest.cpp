// The Linux install: `cmake --install` into a temporary prefix lays out the program, its library,
// the detection library, the configuration asset, the desktop entry, the icon and the metadata;
// the installed command starts from there and finds its data beside the executable.
#include "AppRunner.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavelo::test;

TEST(Install, InstalledTreeStartsAndFindsItsData) {
    QTemporaryDir prefix;
    AppRunner app; // its configuration asset is the one installed
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVELO_ENV_FILE"), app.configPath());
    environment.remove(QStringLiteral("DESTDIR"));
    install.setProcessEnvironment(environment);
    install.start(QStringLiteral(TAVELO_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(TAVELO_CMAKE_BINARY_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir root(prefix.path());
    for (const char* file :
         {"bin/tavelo", "lib/tavelo/tavelo_app", "lib/tavelo/libapp.so", "lib/tavelo/libkestrin.so",
          "lib/tavelo/data/assets/.env", "share/applications/app.tavelo.Tavelo.desktop",
          "share/icons/hicolor/scalable/apps/app.tavelo.Tavelo.svg",
          "share/icons/hicolor/256x256/apps/app.tavelo.Tavelo.png",
          "share/metainfo/app.tavelo.Tavelo.metainfo.xml"})
        EXPECT_TRUE(QFileInfo::exists(root.filePath(QLatin1String(file)))) << file;
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("bin/tavelo"))).isSymLink());

    // The installed command, with no TAVELO_CONFIG and nothing of the build tree on the library
    // path: the .env and libkestrin.so are found beside the real executable.
    app.setAppBinary(root.filePath(QStringLiteral("bin/tavelo")));
    app.setEnvironment(QStringLiteral("TAVELO_CONFIG"), QString());
    app.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"), QString());
    const AppRunResult shot = app.capture(1000);
    ASSERT_FALSE(shot.timedOut);
    EXPECT_EQ(shot.exitCode, 0) << shot.standardError.toStdString();
    EXPECT_FALSE(shot.screenshot.isNull()) << shot.standardError.toStdString();
}
