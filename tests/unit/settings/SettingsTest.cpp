// The preferences: stored keys and defaults, the controller that stores before it changes, the
// accent table, and the disk usage figure of the settings screen.
#include "foundation/AppDirectory.h"
#include "settings/data/SettingsRepository.h"
#include "settings/presentation/AccentColors.h"
#include "settings/presentation/SettingsBloc.h"
#include "settings/presentation/SettingsScreenController.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "storage/DiskSpace.h"
#include "theme/AppTheme.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// An open, encrypted settings box in a private folder.
class SettingsBox : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is 32 bytes and the next line writes eight 32-bit words, 8 x 4 = 32, through a
        // cast pointer that knows nothing of the array's size. Change one number and the other has
        // to follow, or the write stops short or runs past the end.
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
        // Boxes is static state shared by all the tests in the process, so the folder has to be
        // set before each open; otherwise a test would work in the folder of the one before it.
        Boxes::init(dir_.path());
        Boxes::open(QString(BoxNames::settings), key);
    }
    // Runs before the fixture's members are destroyed, so the box file is closed by the time dir_
    // deletes its folder.
    void TearDown() override { Boxes::closeAll(); }

    // Looks the box up on every call instead of holding a reference, so it works only while the
    // settings box is open.
    static Box& box() { return Boxes::box(BoxNames::settings); }

    QTemporaryDir dir_;
    // Built before SetUp() opens the box, so its constructor cannot depend on an open one. What
    // the tests put through box() reaches it by way of the shared Boxes state.
    SettingsRepository repository_;
};

// Creates missing parent folders, then writes a file of exactly `bytes` bytes, since the size is
// what the disk usage tests count. A failed ASSERT leaves this helper but not the test that called
// it.
void writeFile(const QString& path, qint64 bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

} // namespace

TEST_F(SettingsBox, FirstRunReadsTheDefaults) {
    EXPECT_EQ(repository_.getTheme(), "Dark");
    EXPECT_EQ(repository_.getAccentColorName(), "Neon Green");
    EXPECT_EQ(repository_.getAutoDelete(), "Never");
    EXPECT_EQ(repository_.getDefaultQuality(), "Auto (Adaptive)");
    EXPECT_EQ(repository_.getSeekDuration(), "10 seconds");

    SettingsBloc bloc(repository_);
    bloc.add(LoadSettings{});
    // With an empty box, loading must give the same state the bloc starts with, so the
    // repository's defaults and SettingsState::initial() have to be changed together.
    EXPECT_EQ(bloc.state(), SettingsState::initial());
    EXPECT_EQ(bloc.accentColorValue(), QColor("#69F0AE"));
}

TEST_F(SettingsBox, LoadReadsEveryStoredValueAndLooksTheAccentUp) {
    // The values go straight into the box, past the repository, so the test also proves that the
    // repository reads these keys.
    box().put(SettingsRepository::kThemeKey, QStringLiteral("System Default"));
    box().put(SettingsRepository::kAccentNameKey, QStringLiteral("Ocean Blue"));
    box().put(SettingsRepository::kAutoDeleteKey, QStringLiteral("After 90 Days"));
    box().put(SettingsRepository::kQualityKey, QStringLiteral("1080p"));
    box().put(SettingsRepository::kSeekKey, QStringLiteral("30 seconds"));

    SettingsBloc bloc(repository_);
    QSignalSpy changed(&bloc, &BlocBase::stateChanged);
    bloc.add(LoadSettings{});
    // Five values are read but one change is announced: listeners never see a half-loaded state.
    // The spy has to be connected before the load to count it.
    ASSERT_EQ(changed.count(), 1);
    // The colour is not stored here; it is looked up from the name "Ocean Blue". Quality and seek
    // duration come before auto-delete in the state, unlike the order of the puts above.
    const SettingsState expected{"System Default", "Ocean Blue", QColor(0x21, 0x96, 0xF3),
                                 "1080p",          "30 seconds", "After 90 Days"};
    EXPECT_EQ(bloc.state(), expected);
}

TEST_F(SettingsBox, AnUnknownAccentKeepsItsNameAndDrawsInNeonGreen) {
    box().put(SettingsRepository::kAccentNameKey, QStringLiteral("Midnight Teal"));
    SettingsBloc bloc(repository_);
    bloc.add(LoadSettings{});
    EXPECT_EQ(bloc.accentColorName(), "Midnight Teal");
    EXPECT_EQ(bloc.accentColorValue(), QColor(0x69, 0xF0, 0xAE));
}

TEST_F(SettingsBox, AStoredValueThatIsNotATextFailsTheLoadAndKeepsTheDefaults) {
    box().put(SettingsRepository::kThemeKey, QStringLiteral("Light"));
    // The number 10 stands where a text such as "10 seconds" belongs. The theme beside it is
    // valid, which shows that one unreadable value makes the load drop the others too, rather than
    // apply "Light" alone.
    box().put(SettingsRepository::kSeekKey, 10);
    EXPECT_THROW(repository_.getSeekDuration(), SettingsRepository::ReadError);

    SettingsBloc bloc(repository_);
    QSignalSpy changed(&bloc, &BlocBase::stateChanged);
    bloc.add(LoadSettings{});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(bloc.state(), SettingsState::initial());
}

TEST_F(SettingsBox, EachChangeIsStoredBeforeTheStateChanges) {
    SettingsBloc bloc(repository_);
    bloc.add(LoadSettings{});
    // What the box holds at the moment each new state is announced.
    QStringList storedWhenAnnounced;
    // The slot runs inside each change call, before it returns, so it sees the box exactly as it
    // was when the signal went out. Were the state changed first, the new value would be missing
    // from the list.
    QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [&] {
        storedWhenAnnounced << box().get(SettingsRepository::kThemeKey).toString() + "|" +
                                   box().get(SettingsRepository::kAccentNameKey).toString() + "|" +
                                   box().get(SettingsRepository::kAutoDeleteKey).toString();
    });

    bloc.changeTheme(QStringLiteral("Light"));
    bloc.changeAccentColor(QStringLiteral("Crimson Red"), QColor(0xE5, 0x39, 0x35));
    bloc.changeAutoDelete(QStringLiteral("After 30 Days"));

    // A key not yet stored reads as an empty text, so the first entry is "Light||": the theme is
    // in the box, the accent and auto-delete are not. Each later change fills one more place.
    EXPECT_EQ(storedWhenAnnounced,
              (QStringList{"Light||", "Light|Crimson Red|", "Light|Crimson Red|After 30 Days"}));
    EXPECT_EQ(bloc.theme(), "Light");
    EXPECT_EQ(bloc.accentColorName(), "Crimson Red");
    EXPECT_EQ(bloc.accentColorValue(), QColor("#E53935"));
    EXPECT_EQ(bloc.autoDelete(), "After 30 Days");
    EXPECT_EQ(bloc.defaultQuality(), "Auto (Adaptive)") << "untouched fields are kept";

    // A later run starts from what was stored.
    SettingsBloc next(repository_);
    next.add(LoadSettings{});
    EXPECT_EQ(next.state(), bloc.state());
}

TEST_F(SettingsBox, AChangeThatCannotBeStoredLeavesTheStateAsItWas) {
    SettingsBloc bloc(repository_);
    bloc.add(LoadSettings{});
    // Closing the box after the load makes the next store fail while the bloc still holds its
    // loaded state. changeTheme() has to absorb that failure, as an exception leaving it would end
    // the test.
    Boxes::closeAll();
    QSignalSpy changed(&bloc, &BlocBase::stateChanged);
    bloc.changeTheme(QStringLiteral("Light"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(bloc.theme(), "Dark");
}

TEST(AccentColors, TheTableInPickerOrder) {
    QStringList names;
    QStringList colours;
    for (const auto& entry : AccentColors::table()) {
        names << entry.name;
        // HexRgb leaves out the alpha channel, so a half-transparent colour would pass the
        // comparison below; the next line checks opacity on its own. The names come in lower case
        // and are raised to match the expected list.
        colours << entry.color.name(QColor::HexRgb).toUpper();
        EXPECT_EQ(entry.color.alpha(), 255);
    }
    EXPECT_EQ(names, (QStringList{"Neon Green", "Vibrant Orange", "Ocean Blue", "Amethyst Purple",
                                  "Crimson Red", "Golden Yellow"}));
    EXPECT_EQ(colours,
              (QStringList{"#69F0AE", "#FF5A26", "#2196F3", "#9C27B0", "#E53935", "#FFC107"}));
    // Lookup is case-sensitive: a name differing from the table only in its capitals finds
    // nothing.
    EXPECT_FALSE(AccentColors::find(QStringLiteral("neon green")).has_value());
}

TEST(DiskSpace, FormatsSizes) {
    // The unit is chosen from the raw byte count, before rounding: 1048575 is one byte short of a
    // megabyte, so it stays in KB and rounds to "1024.0 KB". TB is the largest unit, so 2^50 gives
    // "1024.0 TB". Zero and negative counts share a plain "0 B" without a decimal.
    const std::pair<qint64, const char*> cases[] = {
        {-5, "0 B"},
        {0, "0 B"},
        {1, "1.0 B"},
        {1023, "1023.0 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {qint64(1) << 30, "1.0 GB"},
        {qint64(1) << 40, "1.0 TB"},
        {qint64(1) << 50, "1024.0 TB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DiskSpace::formatBytes(bytes), text) << bytes;
}

TEST(DiskSpace, WalksFoldersWithoutFollowingLinks) {
    QTemporaryDir dir;
    QTemporaryDir outside;
    writeFile(dir.filePath("a.bin"), 1000);
    writeFile(dir.filePath("sub/deeper/b.bin"), 24);
    writeFile(dir.filePath("sub/.hidden"), 100);
    writeFile(outside.filePath("big.bin"), 5000);
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("linked")));
    ASSERT_TRUE(QFile::link(outside.filePath("big.bin"), dir.filePath("big-link.bin")));

    // 1000 + 24 + 100 = 1124: nested and hidden files count. Neither the linked folder nor the
    // linked file adds its 5000 bytes, and the links themselves add nothing.
    EXPECT_EQ(DiskSpace::directorySize(dir.path()), 1124);
    EXPECT_EQ(DiskSpace::directorySize(dir.filePath("missing")), 0);
    // 1124 + 5000 + 0 = 6124. The outside file counts here because its folder is named directly,
    // and a missing folder adds nothing instead of failing the sum.
    EXPECT_EQ(DiskSpace::totalBytes({dir.path(), outside.path(), dir.filePath("missing")}), 6124);
}

TEST(DiskSpace, CountsOnlyTheDownloadFoldersOfTheDocuments) {
    QTemporaryDir documents;
    writeFile(documents.filePath("media/Film_1080P.mp4"), 1000); // where downloads are saved
    writeFile(documents.filePath("download_550/movie.mp4"), 300);
    writeFile(documents.filePath("tv_download_1399/e1.mp4"), 200);
    writeFile(documents.filePath("library_box.db"), 4000);
    writeFile(documents.filePath("covers/c.jpg"), 700);
    writeFile(documents.filePath("notes/download_x/inner.bin"), 50); // not directly inside

    QStringList found = DiskSpace::downloadDirectories(documents.path());
    // Sorted so that the comparison does not depend on the order in which the folders are listed.
    found.sort();
    EXPECT_EQ(found, (QStringList{documents.filePath("download_550"), documents.filePath("media"),
                                  documents.filePath("tv_download_1399")}));
    // 1000 + 300 + 200 = 1500. The database (4000), the covers (700) and the nested download
    // folder (50) stay out of the figure.
    EXPECT_EQ(DiskSpace::totalBytes(found), 1500);
}

TEST(SettingsScreenController, ShowsCalculatingThenTheMeasuredSizeAndTheVersion) {
    QTemporaryDir home;
    // The cache location has to be redirected before init(), so that the paths it sets up lie in
    // the temporary folder and the user's real cache is not measured.
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    AppDirectory::init();
    writeFile(AppDirectory::cachePath() + "/images/one.bin", 1048576);

    SettingsScreenController controller;
    EXPECT_EQ(controller.diskUsageText(), "Calculating...");
    EXPECT_EQ(controller.versionText(), "1.0.0");
    // QML calls this once an object's properties are set; here the test does it by hand. The
    // version is ready when it returns, while the disk usage arrives later, so that needs
    // qWaitFor() to keep the event loop running.
    controller.componentComplete();
    EXPECT_EQ(controller.versionText(), "v1.1.5 (12)");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return controller.diskUsageText() != "Calculating..."; }, 5000));
    EXPECT_EQ(controller.diskUsageText(), "1.0 MB");

    // Measured again after more was written.
    writeFile(AppDirectory::cachePath() + "/images/two.bin", 1048576);
    controller.measureDiskUsage();
    // The text must go back to "Calculating..." before measureDiskUsage() returns. If it still
    // read "1.0 MB", the wait below would end at once and the old figure would be compared.
    EXPECT_EQ(controller.diskUsageText(), "Calculating...");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return controller.diskUsageText() != "Calculating..."; }, 5000));
    EXPECT_EQ(controller.diskUsageText(), "2.0 MB");
}

TEST(AppThemePlatform, FollowsThePlatformSchemeWhenItChanges) {
    AppTheme* theme = AppTheme::instance();
    QSignalSpy changed(theme, &AppTheme::platformDarkChanged);
    // The palette belongs to the whole application, so it is copied here and put back at the end
    // for the tests that follow.
    const QPalette original = QGuiApplication::palette();

    QPalette dark = original;
    // Only the window colour differs from the original palette, so that alone has to tip the
    // scheme to dark, and to light further down.
    dark.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
    QGuiApplication::setPalette(dark);
    EXPECT_TRUE(theme->platformDark());
    EXPECT_TRUE(theme->darkFor(QStringLiteral("System Default")));

    QPalette light = original;
    light.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    QGuiApplication::setPalette(light);
    EXPECT_FALSE(theme->platformDark());
    EXPECT_FALSE(theme->darkFor(QStringLiteral("System Default")));
    EXPECT_TRUE(theme->darkFor(QStringLiteral("Dark")));
    // The number of signals depends on the starting scheme: from a light one both palettes bring a
    // change, from a dark one only the second does.
    EXPECT_GE(changed.count(), 1);
    QGuiApplication::setPalette(original);
}
