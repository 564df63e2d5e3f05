// Downloads end to end on the demo backend: a film's download started from the phone title page
// through the source picker, its progress ring, the finished file in the downloads page's saved
// list, and its deletion through the page's dialog. With TAVELO_SCREENSHOT_DIR set it also saves
// the title page, the downloads page on a phone and a desktop, and the storage sheet.
#include "DemoBackendSuite.h"
#include "DownloadsTestSupport.h"
#include "bloc/AppControllers.h"
#include "config/AppConfig.h"
#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/DownloadStorage.h"
#include "downloads/data/DownloadsRepository.h"
#include "downloads/data/FileDownloadManager.h"
#include "downloads/presentation/DownloadsBloc.h"
#include "media_details/data/MediaDetailsRepository.h"
#include "media_details/presentation/MediaDetailsBloc.h"
#include "moviebox_player/data/MovieBoxStreamingRepository.h"
#include "network/TlsTrust.h"
#include "services/FeatureFlags.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// Switches on the one flag this test needs and passes the caller's default through for the others.
struct DownloadsOn : FeatureFlags {
    bool isFeatureEnabled(const QString& key, bool defaultValue) const override {
        return key == QLatin1String("media_download") ? true : defaultValue;
    }
};

// Holds only an id, a type and a placeholder title, so what the page shows beyond that has to come
// from the details request.
MediaListModel entry(int id, const QString& type) {
    MediaListModel::Fields f;
    f.id = id;
    f.mediaType = type;
    f.title = QStringLiteral("Loading...");
    return MediaListModel(std::move(f));
}

// Wires the real downloader, repository and controllers to the demo backend and shows real screens
// in a window. Tests act on it through taps and read the result from item properties, the
// controller's records and the disk.
class DownloadsFlow : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        startFresh();
        backend().setScenario(QStringLiteral("media_downloads"));
        client = std::make_unique<ApiClient>();
        details = std::make_unique<MediaDetailsRepository>(*client);
        FileDownloadManager::Options options;
        // The transfers write below the test's own directory, which is why the saved path is later
        // expected under its media folder.
        options.baseDirectory = boxes.directory();
        options.transfer.ssl = TlsTrust::configuration();
        manager = std::make_unique<FileDownloadManager>(options);
        downloader = std::make_unique<DirectFileDownloaderService>(
            *manager, DirectFileDownloaderService::configuredWebOrigin());
        // Held by shared pointer because the lambda below captures it; the repository then lives
        // as long as a copy of that lambda does.
        auto movieBox =
            std::make_shared<MovieBoxStreamingRepository>(std::make_unique<ApiClient>());
        downloads = std::make_unique<DownloadsBloc>(
            repository, *downloader,
            [movieBox](int id, QString type, std::optional<int> season,
                       std::optional<int> episode) -> QCoro::Task<QList<DownloadSource>> {
                const QList<MovieBoxSource> streams =
                    co_await movieBox->getStreams(id, std::move(type), season, episode);
                QList<DownloadSource> out;
                for (const MovieBoxSource& s : streams)
                    out.append({s.url, s.quality, s.format, s.provider});
                co_return out;
            },
            nullptr);
        downloads->load();

        // The flags and controllers are registered before a scene is created, so its first
        // bindings already find them.
        AppControllers* shared = AppControllers::instance();
        shared->setFeatureFlags(&flags);
        shared->provide(QStringLiteral("downloadsBloc"), [this] { return downloads.get(); });
        engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
        QQmlComponent probe(&engine);
        // The sheets object exists only inside the QML engine. This small probe exposes it as a
        // property, through which C++ can fetch it and hand it to the shared controllers.
        probe.setData("import QtQml\nimport Tavelo.Downloads\n"
                      "QtObject { readonly property QtObject sheets: DownloadSheets }",
                      QUrl(QStringLiteral("qrc:/SheetsProbe.qml")));
        probeHolder.reset(probe.create());
        // A fatal failure here skips the test body but not TearDown. TearDown uses the downloads
        // controller without a check, so that controller has to be created before this point.
        ASSERT_TRUE(probeHolder) << probe.errorString().toStdString();
        QObject* sheets = probeHolder->property("sheets").value<QObject*>();
        shared->provide(QStringLiteral("downloadSheets"), [sheets] { return sheets; });
        window.resize(420, 860);
        window.show();
    }
    // The screen goes first, while the controllers its bindings use are still there. Then the
    // shared registrations are withdrawn, because they point at members of this fixture and the
    // shared instance outlives it.
    void TearDown() override {
        screen.reset();
        AppControllers* shared = AppControllers::instance();
        shared->provide(QStringLiteral("downloadsBloc"), {});
        shared->provide(QStringLiteral("downloadSheets"), {});
        shared->setFeatureFlags(nullptr);
        downloads->close();
        AppConfig::reset();
    }

    // Replaces the current screen, so item pointers taken from the earlier one are invalid
    // afterwards. A scene that does not compile, or whose root is not an item, throws and fails
    // the test with the QML error text.
    QQuickItem* open(const QString& source, const QVariantMap& properties = {}) {
        screen.reset();
        QQmlComponent component(&engine);
        component.setData(source.toUtf8(),
                          QUrl::fromLocalFile(QDir::current().filePath("Scene.qml")));
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        screen.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        if (!screen)
            throw std::runtime_error(component.errorString().toStdString());
        // This sets only the visual parent; the unique pointer remains the owner.
        screen->setParentItem(window.contentItem());
        screen->setSize(window.size());
        return screen.get();
    }
    // By object name, anywhere in the window: the page and the sheets over it.
    static QQuickItem* findItem(QQuickItem* root, const QString& name) {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        // Searches depth first and returns the first match, so a name used in several rows needs a
        // narrower root than the whole window.
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = findItem(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return findItem(window.contentItem(), name); }
    // Popups are plain objects and not visual items, so they are looked up in the object tree,
    // first under the screen and then under the window.
    QObject* popup(const QString& name) const {
        QObject* found = screen ? screen->findChild<QObject*>(name) : nullptr;
        return found ? found : window.findChild<QObject*>(name);
    }
    // Clicks the centre of the item in scene coordinates, so the item must already be laid out and
    // at rest. On null the assertion leaves only this helper, and the test goes on.
    void tap(QQuickItem* target) {
        ASSERT_TRUE(target);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    }
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // The condition is never true, so this is a plain 600 ms pause in which animations can
            // finish before the picture is taken.
            test::waitFor([] { return false; }, 600ms);
            window.grabWindow().save(dir + QLatin1Char('/') + name);
        }
    }

    // Members are destroyed from the bottom up: the screen, the window and the probe go before the
    // engine, and the engine goes before the flags and controllers that its objects refer to. Keep
    // this order when adding members.
    test::IsolatedHome home;
    test::DownloadBoxes boxes;
    DownloadsRepository repository{0ms};
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<MediaDetailsRepository> details;
    std::unique_ptr<FileDownloadManager> manager;
    std::unique_ptr<DirectFileDownloaderService> downloader;
    std::unique_ptr<DownloadsBloc> downloads;
    std::unique_ptr<MediaDetailsBloc> detailsBloc;
    DownloadsOn flags;
    QQmlEngine engine;
    std::unique_ptr<QObject> probeHolder;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> screen;
};

} // namespace

TEST_F(DownloadsFlow, AFilmDownloadedFromItsPageIsListedAndDeletedOnTheDownloadsPage) {
    const int id = firstTitle("movie");
    detailsBloc = std::make_unique<MediaDetailsBloc>(*details, MediaDetailsBloc::ViewReporter{});
    detailsBloc->setPageModel(entry(id, "movie"));
    open(QStringLiteral("import QtQuick\nimport Tavelo\nMobileMediaDetailsScreen {}\n"),
         {{QStringLiteral("bloc"), QVariant::fromValue(detailsBloc.get())}});
    ASSERT_TRUE(test::waitFor([&] { return detailsBloc->status().isLoaded(); }, 20s));
    QQuickItem* button = item("downloadButton");
    ASSERT_TRUE(button && button->isVisible()) << "media_download is on";
    EXPECT_FALSE(button->property("downloading").toBool());

    // The picker lists the backend's whole files under their supplier.
    tap(button);
    QObject* sheet = nullptr;
    // The predicate also stores the pointer, so the sheet is at hand as soon as it exists.
    ASSERT_TRUE(test::waitFor([&] { return (sheet = popup("downloadSourcePicker")) != nullptr; }));
    QObject* picker = sheet->property("picker").value<QObject*>();
    ASSERT_TRUE(test::waitFor([&] { return !picker->property("loading").toBool(); }, 20s));
    const QStringList suppliers = picker->property("suppliers").toStringList();
    const qsizetype files = suppliers.indexOf(QStringLiteral("MovieBox Files"));
    // indexOf gives -1 for a missing supplier; the message then lists the suppliers that were
    // offered.
    ASSERT_GE(files, 0) << suppliers.join(", ").toStdString();
    picker->setProperty("selectedSupplier", int(files));
    shoot(QStringLiteral("downloads-picker-phone.png"));
    QQuickItem* firstRow = nullptr;
    ASSERT_TRUE(test::waitFor([&] { return (firstRow = item("sourceRow_0")) != nullptr; }));
    // Rows just made are laid out at the next frame; the sheet's slide ends after 250 ms.
    QQuickItem* lastRow = item("sourceRow_2");
    ASSERT_TRUE(lastRow);
    // Rows not yet laid out share the same y, so a lower last row shows that positions are final
    // and the tap will hit the first one.
    ASSERT_TRUE(test::waitFor([&] { return lastRow->y() > firstRow->y(); }));
    test::waitFor([] { return false; }, 400ms);
    tap(firstRow);

    // The ring follows the running download until the file is saved.
    ASSERT_TRUE(test::waitFor([&] { return button->property("downloading").toBool(); }));
    // Keeps the highest value seen strictly between 0 and 1 while the button reports a running
    // download, so neither the start nor the finish can pass for visible progress.
    double ringSeen = 0;
    // The button is the context object, so the connection ends with it and the lambda cannot read
    // it after its page has been replaced.
    QObject::connect(downloads.get(), &BlocBase::stateChanged, button, [&] {
        const double progress = button->property("progress").toDouble();
        if (button->property("downloading").toBool() && progress > ringSeen && progress < 1)
            ringSeen = progress;
    });
    ASSERT_TRUE(test::waitFor([&] { return ringSeen > 0.1; }, 300s));
    shoot(QStringLiteral("downloads-ring-phone.png"));
    ASSERT_TRUE(test::waitFor([&] { return downloads->items().size() == 1; }, 600s));
    EXPECT_FALSE(button->property("downloading").toBool());
    // A copy, because the record is still needed for its path and title after it has left the
    // controller's list.
    const DownloadModel saved = downloads->items().first();
    EXPECT_EQ(saved.id, id);
    EXPECT_EQ(saved.quality, "1080P");
    EXPECT_TRUE(QFile::exists(saved.filePath));
    EXPECT_TRUE(saved.filePath.startsWith(boxes.directory() + "/media/"));

    // The downloads page lists it without section labels; the dialog deletes file and record.
    open(QStringLiteral("import QtQuick\nimport Tavelo.Downloads\nDownloadsScreen {}\n"));
    QQuickItem* card = nullptr;
    // The card's name contains the record's key, so finding it shows that this very download is
    // listed.
    ASSERT_TRUE(test::waitFor(
        [&] { return (card = item(QStringLiteral("recordCard_") + saved.downloadKey())); }));
    EXPECT_FALSE(item("completedLabel")->isVisible()) << "no running section, no label";
    EXPECT_FALSE(item("downloadingLabel")->isVisible());
    EXPECT_TRUE(item("storageBadge")->isVisible());
    EXPECT_EQ(item("storageBadgeText")->property("text").toString(), "Storage: 256.0 MB");
    shoot(QStringLiteral("downloads-page-phone.png"));
    window.resize(1280, 800);
    // The screen got its size once, when it was opened, and does not follow the window, so both
    // are resized together. They return to phone size before the taps below.
    screen->setSize(window.size());
    shoot(QStringLiteral("downloads-page-desktop.png"));
    window.resize(420, 860);
    screen->setSize(window.size());

    // Searched inside the card, so the button belongs to this record.
    tap(findItem(card, QStringLiteral("deleteDownloadButton")));
    QObject* dialog = popup("deleteDownloadDialog");
    // The dialog reports opened once its opening transition is over, so the confirm button is in
    // its final place for the tap.
    ASSERT_TRUE(test::waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(item("deleteDialogText")->property("text").toString(),
              QStringLiteral("Remove \"%1 (1080P)\" from your downloaded files?").arg(saved.title));
    tap(item("confirmDeleteButton"));
    ASSERT_TRUE(test::waitFor([&] { return downloads->items().isEmpty(); }));
    EXPECT_FALSE(QFile::exists(saved.filePath));
    // The empty state is awaited separately, since the page may update later than the controller's
    // list.
    ASSERT_TRUE(test::waitFor([&] { return item("emptyState")->isVisible(); }));
}

TEST_F(DownloadsFlow, TheStorageSheetCountsTheMediaFolderAndAsksBeforeDeletingAll) {
    // The storage manager looks at the app's documents directory.
    const QString media = DownloadStorage::documentsDirectory() + "/media";
    QDir().mkpath(media);
    const QString orphan = media + "/Left_Over_720P.mp4";
    {
        QFile file(orphan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(3 * 1024 * 1024);
    }
    open(QStringLiteral("import QtQuick\nimport Tavelo.Downloads\nDownloadsScreen {}\n"));
    QObject* sheets = AppControllers::instance()->downloadSheets();
    QObject* sheet = nullptr;
    QVariant opened;
    // Functions written in QML take and return QVariant when called from C++, so the arguments are
    // wrapped, including the empty one.
    QMetaObject::invokeMethod(sheets, "showStorageManager", Q_RETURN_ARG(QVariant, opened),
                              Q_ARG(QVariant, QVariant::fromValue(screen.get())),
                              Q_ARG(QVariant, QVariant()));
    ASSERT_TRUE(test::waitFor([&] { return (sheet = popup("storageManagerSheet")) != nullptr; }));
    QObject* storage = sheet->property("storage").value<QObject*>();
    // The size is worked out after the sheet opens, so the text is read only when the calculation
    // is done.
    ASSERT_TRUE(test::waitFor([&] { return !storage->property("isCalculating").toBool(); }));
    EXPECT_EQ(storage->property("downloadText").toString(), "3.0 MB");
    QQuickItem* row = item("downloadsRow");
    // The file has bytes on disk but no saved record, hence 0 items together with the remark about
    // orphaned files.
    EXPECT_EQ(findItem(row, "detailText")->property("text").toString(),
              "0 items saved (Contains incomplete/orphaned files).");
    shoot(QStringLiteral("downloads-storage-sheet.png"));

    tap(findItem(row, "clearButton"));
    QObject* confirm = popup("deleteAllDialog");
    ASSERT_TRUE(test::waitFor([&] { return confirm->property("opened").toBool(); }));
    tap(item("deleteAllButton"));
    // Two waits are used because the file disappears first and the sheet's own count may catch up
    // later.
    ASSERT_TRUE(test::waitFor([&] { return !QFile::exists(orphan); }));
    ASSERT_TRUE(test::waitFor([&] { return storage->property("downloadBytes").toDouble() == 0; }));
    // With nothing left to delete, the button must be disabled.
    EXPECT_FALSE(findItem(row, "clearButton")->isEnabled());
}
