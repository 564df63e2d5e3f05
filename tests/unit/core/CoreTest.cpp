// Configuration asset, service registry, AppDirectory and the state-holder base.
#include "TestSupport.h"
#include "bloc/Bloc.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "registry/ServiceLocator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace tavelo;

namespace {
// The file is closed, and so flushed, when this returns; callers can pass the path straight to a
// loader.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}
} // namespace

TEST(AppConfig, GettersFailBeforeLoadingAndReadEveryCall) {
    AppConfig::reset();
    EXPECT_THROW(AppConfig::get(QStringLiteral("BASE_URL")), ConfigError);

    QTemporaryDir dir;
    // The quoted value contains a hash to show that inside quotes it starts no comment.
    AppConfig::load(writeFile(dir, QStringLiteral(".env"),
                              "# comment\nBASE_URL=https://a.example\nQUOTED=\"x # y\"\nEMPTY=\n"));
    EXPECT_EQ(AppConfig::get(QStringLiteral("BASE_URL")), QStringLiteral("https://a.example"));
    EXPECT_EQ(AppConfig::get(QStringLiteral("QUOTED")), QStringLiteral("x # y"));
    EXPECT_EQ(AppConfig::get(QStringLiteral("EMPTY")), QString());
    // Once loaded, an absent key reads as empty just like EMPTY; only reading before any load
    // throws.
    EXPECT_EQ(AppConfig::get(QStringLiteral("ABSENT")), QString());
    // The fallback also replaces a value that is present but empty.
    EXPECT_EQ(AppConfig::getOr(QStringLiteral("EMPTY"), QStringLiteral("d")), QStringLiteral("d"));

    // A second load replaces the first, so a value remembered by an earlier get() would show up
    // here as a.example.
    AppConfig::loadFromText(QStringLiteral("BASE_URL=https://b.example"));
    EXPECT_EQ(AppConfig::get(QStringLiteral("BASE_URL")), QStringLiteral("https://b.example"));
    // The configuration is static and outlives the test; the next one expects isLoaded() to be
    // false.
    AppConfig::reset();
}

TEST(AppConfig, MissingAndEmptyAssetsNameTheFile) {
    QTemporaryDir dir;
    try {
        AppConfig::load(dir.filePath(QStringLiteral(".env")));
        FAIL() << "missing asset accepted";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(".env: file not found"), std::string::npos)
            << e.what();
    }
    try {
        // Blanks and a newline alone count as an empty file.
        AppConfig::load(writeFile(dir, QStringLiteral(".env"), "  \n"));
        FAIL() << "empty asset accepted";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(".env: empty file"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(AppConfig::isLoaded());
}

namespace {
struct Repo {
    int id = 0;
};
struct Controller {
    int id = 0;
};
struct Unregistered {};
} // namespace

// The counter gives each built object its number and shows when building happens: 0 after
// registration, 1 after two lookups of the singleton, 3 after two factory calls.
TEST(ServiceLocator, LifetimesAndUnregisteredLookups) {
    ServiceLocator registry;
    int built = 0;
    registry.registerLazySingleton<Repo>([&] { return std::make_unique<Repo>(Repo{++built}); });
    registry.registerFactory<Controller>(
        [&] { return std::make_unique<Controller>(Controller{++built}); });

    EXPECT_EQ(built, 0) << "registration must build nothing";
    Repo& a = registry.get<Repo>();
    Repo& b = registry.get<Repo>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(built, 1);

    auto c1 = registry.create<Controller>();
    auto c2 = registry.create<Controller>();
    EXPECT_NE(c1.get(), c2.get());
    EXPECT_EQ(built, 3);

    try {
        registry.get<Unregistered>();
        FAIL();
    } catch (const RegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("Unregistered"), std::string::npos) << e.what();
    }
    // The two kinds do not mix: a type registered as a singleton cannot be created, and
    // registering the same type twice is refused.
    EXPECT_THROW(registry.create<Repo>(), RegistryError);
    EXPECT_THROW(
        registry.registerFactory<Controller>([] { return std::make_unique<Controller>(); }),
        RegistryError);
}

// The first two checks hold only while nothing else in this process has called init(). The private
// home must exist before init(), because the cache path is expected inside it.
TEST(AppDirectory, ReadingBeforeInitFails) {
    EXPECT_THROW(AppDirectory::tempPath(), std::logic_error);
    EXPECT_THROW(AppDirectory::cachePath(), std::logic_error);
    test::IsolatedHome home;
    AppDirectory::init();
    EXPECT_TRUE(AppDirectory::cachePath().startsWith(home.path()));
    EXPECT_FALSE(AppDirectory::tempPath().isEmpty());
}

namespace {
struct CounterState {
    int value = 0;
    QString label;
};
struct Delayed {
    int value;
    int delayMs;
};

class CounterBloc : public Bloc<CounterState, Delayed> {
public:
    CounterBloc()
        : Bloc(CounterState{}) {}
    // Records the order in which handlers finish, which the state alone cannot show, as it keeps
    // just the latest value.
    std::vector<int> emitted;

protected:
    QCoro::Task<> handle(Delayed event) override {
        // Taken before the wait and checked after it: the bloc may be closed while the timer runs,
        // and then the handler must neither record nor emit.
        auto guard = alive();
        // Emitted before the first suspension, so this signal arrives while add() is still
        // running.
        emitState({state().value, QStringLiteral("loading")});
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(event.delayMs);
        co_await timer;
        if (!guard)
            co_return;
        emitted.push_back(event.value);
        emitState({event.value, QStringLiteral("done")});
    }
};
} // namespace

// Four signals in all: "loading" twice during the add() calls, then "done" with 2 after about 10
// ms and "done" with 1 after about 80 ms. Handlers are not queued, so the slow first event
// finishes last and its value stays.
TEST(Bloc, OverlappingHandlersInterleaveAndTheLastEmissionWins) {
    CounterBloc bloc;
    QSignalSpy spy(&bloc, &BlocBase::stateChanged);
    bloc.add({1, 80}); // slow
    bloc.add({2, 10}); // fast: starts while the first still waits
    EXPECT_EQ(spy.count(), 2) << "both handlers start at once";
    ASSERT_TRUE(test::waitFor([&] { return bloc.emitted.size() == 2; }));
    EXPECT_EQ(bloc.emitted, (std::vector<int>{2, 1}));
    EXPECT_EQ(bloc.state().value, 1) << "the later emission replaces the earlier one";
    EXPECT_EQ(spy.count(), 4);
}

TEST(Bloc, NothingIsEmittedAfterClose) {
    CounterBloc bloc;
    bloc.add({7, 20});
    bloc.close();
    // Attached after the first add(), whose "loading" signal would otherwise be counted.
    QSignalSpy spy(&bloc, &BlocBase::stateChanged);
    bloc.add({8, 0});
    // The predicate never holds, so this simply runs events for 60 ms, well past the 20 ms the
    // first handler waits.
    test::waitFor([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(bloc.emitted.empty());
}
