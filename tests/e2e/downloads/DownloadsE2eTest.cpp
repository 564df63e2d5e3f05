// Offline playback end to end, in the phone form with taps: a film's download started from its
// title page through the source picker, the saved file listed on the downloads page after a
// restart, and played from there by the player from the local file.
#include "AppRunner.h"
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

// Smaller than the desktop minimum: the app fills it in the phone layout.
const QSize kPhone(420, 860);
// Where the phone pages put what the test taps, in window pixels. The picker opens on its first
// supplier's two rows, its tabs in a row wider than the phone; "MovieBox Files" is the third tab,
// and its fourth row (the 360P clip) is the sheet's last, just above its bottom edge.
const QPoint kDownloadButton(348, 28); // the title page's app bar
const QPoint kTabsRight(380, 657), kTabsLeft(60, 657);
const QPoint kFilesTab(310, 657); // once the tabs are swiped to the left
const QPoint kClipRow(200, 809);
const QPoint kFirstRecord(210, 140); // the downloads page's first saved download

// The app's saved file of quality `quality`, or "" while there is none.
QString savedFile(const AppRunner& home, const QString& quality) {
    QDirIterator files(home.dataHome(), {QStringLiteral("*_") + quality + QStringLiteral(".mp4")},
                       QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// Whether the plain downloads box names `fileName` (the record is written after the file).
bool recorded(const AppRunner& home, const QString& fileName) {
    QDirIterator boxes(home.dataHome(), {QStringLiteral("downloads_box*")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (boxes.hasNext()) {
        QFile box(boxes.next());
        if (box.open(QIODevice::ReadOnly) && box.readAll().contains(fileName.toUtf8()))
            return true;
    }
    return false;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    for (QDeadlineTimer deadline(timeoutMs); !done(); QThread::msleep(250)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

// The share of the middle band (where a phone shows a landscape video) that differs between two
// pictures.
double videoChange(const QImage& before, const QImage& after) {
    const QRect band(0, before.height() / 2 - 100, before.width(), 200);
    return changedShare(before.copy(band), after.copy(band));
}

} // namespace

TEST(DownloadsE2e, AFilmSavedFromItsPagePlaysOfflineFromTheDownloadsPage) {
    DemoBackend backend({.scenario = QStringLiteral("media_downloads")});
    RemoteDrivenApp phone(backend, kPhone);
    phone.home().setTelevision(false);
    phone.home().shareCallerKeyring();

    // A first start keeps the backend's feature flags ("media_download" on) for the next one: a
    // page reads them as it is built.
    ASSERT_TRUE(phone.start({QStringLiteral("--open"), QStringLiteral("/downloads")}))
        << phone.problem().toStdString();
    ASSERT_FALSE(phone
                     .waitForRequest(
                         0,
                         [](const QJsonObject& line) {
                             return pathOf(line) == QLatin1String("/api/app/feature-flags");
                         },
                         kRemoteStepTimeoutMs)
                     .isEmpty())
        << phone.output().toStdString();
    phone.settle();
    ASSERT_TRUE(phone.quit(120000)) << phone.output().toStdString();

    // The title page, its download action, the picker's "MovieBox Files" tab and the clip's row.
    ASSERT_TRUE(phone.start({QStringLiteral("--open"), QStringLiteral("/media/movie/300011")}))
        << phone.problem().toStdString();
    ASSERT_FALSE(phone
                     .waitForRequest(
                         0,
                         [](const QJsonObject& line) {
                             return detailsIdOf(line, QLatin1String("movie")) == 300011;
                         },
                         kRemoteStepTimeoutMs)
                     .isEmpty())
        << phone.output().toStdString();
    phone.settle();
    phone.shot(QStringLiteral("downloads_1_title"));
    const qsizetype beforePicker = phone.logMark();
    ASSERT_TRUE(phone.tap(kDownloadButton)) << phone.problem().toStdString();
    ASSERT_FALSE(phone.waitForStreamsRequest(beforePicker, kRemoteStepTimeoutMs).isEmpty())
        << "the picker asks for the title's files\n"
        << phone.output().toStdString();
    phone.settle();
    phone.shot(QStringLiteral("downloads_2_picker"));
    ASSERT_TRUE(phone.swipe(kTabsRight, kTabsLeft)) << phone.problem().toStdString();
    phone.settle();
    ASSERT_TRUE(phone.tap(kFilesTab)) << phone.problem().toStdString();
    phone.settle();
    phone.shot(QStringLiteral("downloads_3_files_tab"));
    const qsizetype beforeDownload = phone.logMark();
    ASSERT_TRUE(phone.tap(kClipRow)) << phone.problem().toStdString();
    ASSERT_FALSE(phone
                     .waitForRequest(
                         beforeDownload,
                         [](const QJsonObject& line) {
                             return pathOf(line) ==
                                    QLatin1String("/files/movie-300011/clip-360p.mp4");
                         },
                         kRemoteStepTimeoutMs)
                     .isEmpty())
        << "the clip's row starts its download\n"
        << phone.output().toStdString();
    phone.shot(QStringLiteral("downloads_4_started"));

    // The finished file, then its record.
    QString file;
    ASSERT_TRUE(waitUntil([&] { return !(file = savedFile(phone.home(), "360P")).isEmpty(); },
                          kRemoteStepTimeoutMs))
        << phone.output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return recorded(phone.home(), QFileInfo(file).fileName()); },
                          kRemoteStepTimeoutMs))
        << phone.output().toStdString();
    const QByteArray clip = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_GT(clip.size(), 100000);
    EXPECT_EQ(clip.mid(4, 4), "ftyp") << "an MP4 file";
    phone.settle();
    phone.shot(QStringLiteral("downloads_5_done"));
    ASSERT_TRUE(phone.quit(120000)) << phone.output().toStdString();

    // After a restart the downloads page lists it; a tap plays it, with no request to the media
    // host: the player reads the saved file.
    ASSERT_TRUE(phone.start({QStringLiteral("--open"), QStringLiteral("/downloads")}))
        << phone.problem().toStdString();
    ASSERT_TRUE(phone.settle()) << phone.output().toStdString();
    phone.shot(QStringLiteral("downloads_6_page"));
    const qsizetype beforePlay = phone.logMark();
    ASSERT_TRUE(phone.tap(kFirstRecord)) << phone.problem().toStdString();
    QImage first;
    ASSERT_TRUE(waitUntil(
        [&] {
            first = phone.window();
            return busyShare(first) > 0.2;
        },
        kRemoteStepTimeoutMs))
        << "a video frame on screen\n"
        << phone.output().toStdString();
    phone.shot(QStringLiteral("downloads_7_playing"));
    // The picture keeps changing: the position advances.
    QThread::msleep(1500);
    const QImage second = phone.window();
    QThread::msleep(1500);
    const QImage third = phone.window();
    keepArtifact(third, QStringLiteral("downloads_8_later"));
    EXPECT_GT(videoChange(first, second), 0.01);
    EXPECT_GT(videoChange(second, third), 0.01);
    for (const QJsonObject& line : backend.logLines().mid(beforePlay))
        EXPECT_NE(line.value(QStringLiteral("service")).toString(), QStringLiteral("media"))
            << "a request to the media host while playing offline: " << pathOf(line).toStdString();
    EXPECT_TRUE(phone.quit(120000)) << phone.output().toStdString();
}
