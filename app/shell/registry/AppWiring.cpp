/*
 * Joins features that do not know each other by handing them callbacks, shared objects and signal
 * connections. The root is wired in two steps: its controllers first, then the QML helpers, which
 * need an engine with its modules loaded. The two player routes each create a bloc, queue the play
 * request and give the bloc to the page, while the screen is wired separately when it attaches.
 * Callbacks that may outlive an object hold it through a QPointer or look it up again at each
 * call.
 */
#include "registry/AppWiring.h"

#include "ad_manager/presentation/AdCubit.h"
#include "ad_manager/presentation/AdHelper.h"
#include "analytics/data/AnalyticsRepository.h"
#include "bloc/AppControllers.h"
#include "downloads/presentation/DownloadSourcePicker.h"
#include "foundation/Logging.h"
#include "library/data/LibraryRepository.h"
#include "library/presentation/LibraryBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerScreenController.h"
#include "player/presentation/PlayerBloc.h"
#include "player/presentation/VideoPlayerScreenController.h"
#include "registry/RootControllers.h"
#include "registry/ServiceLocator.h"
#include "router/RouteArguments.h"
#include "router/RoutePage.h"
#include "streaming_server/presentation/ServerNameHelper.h"
#include "streaming_server/presentation/ServerSelectorHelper.h"
#include "video/PlayerScreenController.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcAppWiring, "tavelo.startup.AppWiring")
Q_LOGGING_CATEGORY(lcServerSelectorHelper, "tavelo.playback.ServerSelectorHelper")
} // namespace

namespace tavelo {

namespace {

// The root's watch history, or null before the root view exists (or after it went).
LibraryBloc* rootLibrary() {
    // The cast gives null for a missing object as well as for one of another type, so callers need
    // a single test. Looking it up at each use avoids keeping a pointer past the root's life.
    return qobject_cast<LibraryBloc*>(AppControllers::instance()->libraryBloc());
}

// Both player screens: progress goes to the application-wide watch history when there is one;
// errors there are its own business.
void wirePlayerScreen(PlayerScreenController* screen) {
    // The screen is also the context object, so the connection ends with it.
    QObject::connect(screen, &PlayerScreenController::progressTick, screen,
                     [](const PlayerScreenController::ProgressTick& t) {
                         if (LibraryBloc* library = rootLibrary())
                             library->add(LibraryProgressTick{t.mediaId, t.progress, t.positionMs,
                                                              t.seasonNumber, t.episodeNumber});
                     });
    // The last progress tick reaches the disk as the screen goes, and the rows and lists that
    // offer to resume show where the viewer stopped.
    QObject::connect(screen, &QObject::destroyed, [] {
        // The signal comes from the QObject destructor, when the derived screen is already gone.
        // The handler therefore captures nothing and reads nothing from the screen.
        if (LibraryBloc* library = rootLibrary())
            library->add(LibraryPlaybackClosed{});
    });
}

void wireMovieBoxScreen(MovieBoxPlayerScreenController* screen) {
    wirePlayerScreen(screen);
    // The gate is stored in the screen and may resume late, so it holds a guarded pointer, which
    // becomes null when the screen is destroyed.
    const QPointer<MovieBoxPlayerScreenController> guarded(screen);
    screen->setAdGate([guarded]() -> QCoro::Task<> {
        // A named value: g++ 12 mishandles temporaries made by ?: inside a co_await expression.
        QPointer<QQuickItem> context;
        // With the screen gone, the context stays null and the gate still runs with that null
        // context.
        if (guarded)
            context = guarded->context();
        co_await AdHelper::show(context);
    });
}

void wireVideoPlayerScreen(VideoPlayerScreenController* screen) {
    wirePlayerScreen(screen);
    // This screen receives a name lookup but no advertising gate here, unlike the MovieBox one.
    screen->setServerNames(&ServerNameHelper::getName);
}

void wireSourceSelector(RootControllers& root) {
    // Starts from the defaults so that a service not replaced below keeps its default.
    ServerSelectorServices services = ServerSelectorServices::defaults();
    services.sendPlayStart = [](const AnalyticsDetails& details) {
        // Without the repository the event is dropped quietly, since get() is used only for a
        // registered type.
        if (!sl().isRegistered<AnalyticsRepository>())
            return;
        // Not awaited: analytics never holds up playback.
        [[maybe_unused]] auto task =
            sl().get<AnalyticsRepository>().sendEvent(AnalyticsEvent::playStart, details);
    };
    services.showAd = [](QPointer<QQuickItem> context) { return AdHelper::show(context); };
    // The helper keeps these services beyond this function, and the root deletes its library when
    // it goes, so the capture must be able to turn null.
    const QPointer<LibraryBloc> library(root.libraryBloc());
    services.storedEntry = [](int id) -> std::optional<MediaListModel> {
        // A missing repository gives the same empty answer type as a title with no entry, so the
        // caller has one case to handle.
        if (!sl().isRegistered<LibraryRepository>())
            return std::nullopt;
        return sl().get<LibraryRepository>().entryById(id);
    };
    services.recordToHistory = [library](const MediaListModel& entry) {
        // The entry is lost in this case, and the log line with its id is the only trace.
        if (!library) {
            qCWarning(lcServerSelectorHelper) << "No library to record" << entry.id();
            return;
        }
        library->add(LibraryProgressUpdated{entry});
    };
    ServerSelectorHelper::setServices(std::move(services));
}

// The downloads sheets' helper is a QML singleton of the downloads module, handed over as the
// folder sheets' is (see wireRootView).
void provideDownloadSheets(QQmlEngine& engine) {
    // Compiles a small component from text, as importing the module by name is what makes the
    // singleton's type available. The URL only gives the text a base and a name for error
    // messages.
    QQmlComponent probe(&engine);
    probe.setData("import QtQml\nimport Tavelo.Downloads\n"
                  "QtObject { readonly property QtObject sheets: DownloadSheets }",
                  QUrl(QStringLiteral("qrc:/Tavelo/views/DownloadSheetsProbe.qml")));
    // The holder is deleted at the end of this function, but the singleton it points to belongs to
    // the engine and lives on. A failed compile gives a null holder, which leads to the warning
    // below.
    const std::unique_ptr<QObject> holder(probe.create());
    QObject* const sheets = holder ? holder->property("sheets").value<QObject*>() : nullptr;
    // The provider captures a QPointer, so it returns null once the engine has deleted the
    // singleton.
    if (sheets)
        AppControllers::instance()->provide(
            QStringLiteral("downloadSheets"),
            [sheet = QPointer<QObject>(sheets)] { return sheet.data(); });
    else
        qCWarning(lcAppWiring).noquote()
            << "The downloads sheets are missing:" << probe.errorString();
}

} // namespace

void wireRootControllers(RootControllers& root) {
    const QPointer<FeatureFlagBloc> flags(root.featureFlagBloc());
    // These sources are functions, so they are evaluated when asked: flags that arrive after this
    // wiring still count. A destroyed flag bloc or an unset flag means no advertisements.
    AdHelper::setSources({
        .adsEnabled =
            [flags] { return flags && flags->isFeatureEnabled(FeatureFlagKeys::showAds, false); },
        // The first lookup also starts the one fetch of this run.
        .activeAdUrls =
            [] {
                return sl().isRegistered<AdCubit>() ? sl().get<AdCubit>().getActiveAdUrls()
                                                    : QStringList();
            },
        // None: the advertising page opens in the app's own page.
        .open = {},
    });
    wireSourceSelector(root);
    // A download waits for the advertisement as playback does.
    DownloadSourcePicker::setAdGate(
        [](QPointer<QQuickItem> context) -> QCoro::Task<> { co_await AdHelper::show(context); });
}

void wireRootView(QQmlEngine& engine) {
    AppControllers* shared = AppControllers::instance();
    // The cast fixes the lambda's return type as QObject*, and the instance is looked up on each
    // request.
    shared->provide(QStringLiteral("sourceSelector"),
                    [] { return static_cast<QObject*>(ServerSelectorHelper::instance()); });
    // The folder sheets' helper is a QML singleton of the playlist module. Its type exists only
    // once that module is imported by name, which the root view's import of Tavelo does not do,
    // so a one-line component imports it and hands the instance over.
    QQmlComponent probe(&engine);
    probe.setData("import QtQml\nimport Tavelo.Playlist\n"
                  "QtObject { readonly property QtObject sheets: PlaylistSheets }",
                  QUrl(QStringLiteral("qrc:/Tavelo/views/PlaylistSheetsProbe.qml")));
    const std::unique_ptr<QObject> holder(probe.create());
    QObject* const sheets = holder ? holder->property("sheets").value<QObject*>() : nullptr;
    // Nothing is provided under this name when the probe failed, and the remaining wiring still
    // goes on.
    if (sheets)
        shared->provide(QStringLiteral("playlistSheets"),
                        [sheet = QPointer<QObject>(sheets)] { return sheet.data(); });
    else
        qCWarning(lcAppWiring).noquote() << "The folder sheets are missing:" << probe.errorString();
    provideDownloadSheets(engine);
}

void setUpMovieBoxPlayer(RoutePage& page) {
    // Connected before the recipe check below, so a screen that attaches without a bloc still gets
    // its progress and gate wired. Controllers of other types are ignored by the cast.
    QObject::connect(&page, &RoutePage::attached, &page, [](QObject* controller) {
        if (auto* screen = qobject_cast<MovieBoxPlayerScreenController*>(controller))
            wireMovieBoxScreen(screen);
    });
    if (!sl().isRegistered<MovieBoxPlayerBloc>())
        return;
    auto bloc = sl().create<MovieBoxPlayerBloc>();
    const QVariantMap args = page.args();
    const QVariant subtitle = args.value(QStringLiteral("subtitle"));
    // Read as an int and widened to qint64 in the request: 90000 stays 90000, and no value stays
    // nullopt instead of becoming position 0.
    const std::optional<int> start =
        RouteArguments::optionalInt(args.value(QStringLiteral("startPositionMs")));
    // The request is queued before adopt(), because moving the pointer leaves `bloc` null. A media
    // id that cannot be read becomes 0.
    bloc->add(MovieBoxPlayerInitializeRequested{
        int(RouteArguments::integerValue(args.value(QStringLiteral("mediaId"))).value_or(0)),
        args.value(QStringLiteral("mediaType")).toString(),
        args.value(QStringLiteral("title")).toString(),
        RouteArguments::isNullish(subtitle) ? std::nullopt
                                            : std::optional<QString>(subtitle.toString()),
        RouteArguments::optionalInt(args.value(QStringLiteral("seasonNumber"))),
        RouteArguments::optionalInt(args.value(QStringLiteral("episodeNumber"))),
        start ? std::optional<qint64>(*start) : std::nullopt});
    page.adopt(std::move(bloc));
}

void setUpPlayer(RoutePage& page) {
    QObject::connect(&page, &RoutePage::attached, &page, [](QObject* controller) {
        if (auto* screen = qobject_cast<VideoPlayerScreenController*>(controller))
            wireVideoPlayerScreen(screen);
    });
    // The page then has no bloc, though its screen connection above stays in place.
    if (!sl().isRegistered<PlayerBloc>())
        return;
    auto bloc = sl().create<PlayerBloc>();
    const QVariantMap args = page.args();
    // Keeps an absent argument apart from an empty one: null becomes nullopt, while an empty
    // string stays an empty string. It borrows `args`, so it must not outlive this function.
    const auto text = [&args](const char* key) -> std::optional<QString> {
        const QVariant value = args.value(QLatin1String(key));
        return RouteArguments::isNullish(value) ? std::nullopt
                                                : std::optional<QString>(value.toString());
    };
    const QVariant offline = args.value(QStringLiteral("isOffline"));
    PlayerInitializeRequested request;
    request.mediaId =
        int(RouteArguments::integerValue(args.value(QStringLiteral("mediaId"))).value_or(0));
    request.mediaType = args.value(QStringLiteral("mediaType")).toString();
    request.title = args.value(QStringLiteral("title")).toString();
    request.subtitle = text("subtitle");
    request.seasonNumber = RouteArguments::optionalInt(args.value(QStringLiteral("seasonNumber")));
    request.episodeNumber =
        RouteArguments::optionalInt(args.value(QStringLiteral("episodeNumber")));
    // Taken through integerValue() without the detour through int that the MovieBox route makes.
    request.startPositionMs =
        RouteArguments::integerValue(args.value(QStringLiteral("startPositionMs")));
    // Three outcomes are kept: absent gives nullopt, and a given value gives true or false.
    // Calling toBool() alone would turn absent into false.
    request.isOffline =
        RouteArguments::isNullish(offline) ? std::nullopt : std::optional<bool>(offline.toBool());
    request.streamUrl = text("streamUrl");
    // Both moves depend on this order: the request must be complete before it is queued, and the
    // bloc must be used before the page takes it.
    bloc->add(std::move(request));
    page.adopt(std::move(bloc));
}

} // namespace tavelo
