// tavelo_demo_backend: every outside service of the app over HTTPS on loopback, with its own
// CA, fault switches and a request log. Prints READY once every listener is up.
#include "AccessLog.h"
#include "AppEnvWriter.h"
#include "BackendOptions.h"
#include "ControlApi.h"
#include "DemoContext.h"
#include "DemoPki.h"
#include "DemoServer.h"
#include "FaultTable.h"
#include "ServiceAddress.h"
#include "ServiceList.h"
#include "SignatureChecker.h"

#include <QDir>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// The process exit status tells a calling script why the start failed; a busy address has its own
// value, apart from other failures.
enum ExitCode { Ok = 0, Failure = 1, Usage = 2, AddressInUse = 3 };

// Hands the code back so that main() can report and return in one statement.
int fail(int code, const QString& message) {
    QTextStream(stderr) << "tavelo_demo_backend: " << message << Qt::endl;
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // A client that hangs up must not kill the server through SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM arrive through a signalfd on the main loop; blocked before any thread
    // exists so that no server thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Has to be set before the application object is built, which picks the platform plugin; with
    // it no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString error;
    const auto options = demo::BackendOptions::parse(app.arguments(), &error);
    if (!options)
        return fail(Usage, error + QLatin1Char('\n') + demo::BackendOptions::usage());
    // The state folder is created on demand, while the data folder must already exist.
    if (!QDir().mkpath(options->stateDir))
        return fail(Failure, QStringLiteral("cannot create %1").arg(options->stateDir));
    if (!QDir(options->dataDir).exists())
        return fail(Failure, QStringLiteral("no data folder at %1").arg(options->dataDir));

    demo::DemoContext context(*options);
    const auto services = demo::createServices();

    demo::DemoPki pki(options->stateDir + QStringLiteral("/pki"));
    std::vector<demo::DemoPki::Leaf> leaves;
    // One certificate per service, tied to that service's own loopback address.
    for (const auto& address : demo::ServiceAddress::all())
        leaves.push_back({address.key, address.host});
    if (!pki.ensure(leaves, &error))
        return fail(Failure, QStringLiteral("certificates: ") + error);

    // The known names are "default" plus what the services report, each listed once. The check
    // waits until here because the services need the context to name their scenarios.
    QStringList scenarios{QStringLiteral("default")};
    for (const auto& service : services)
        for (const QString& name : service->scenarios(context))
            if (!scenarios.contains(name))
                scenarios << name;
    if (!scenarios.contains(options->scenario))
        return fail(Usage, QStringLiteral("unknown scenario \"%1\"; known: %2")
                               .arg(options->scenario, scenarios.join(QStringLiteral(", "))));

    demo::AccessLog log(options->stateDir + QStringLiteral("/access.log"));
    if (!log.open(&error))
        return fail(Failure, error);
    demo::FaultTable faults;
    const demo::SignatureChecker signatures(pki.secret());

    // The callback may run on a server thread, so quitting is queued for the main loop, which also
    // lets the current request finish its work first.
    demo::ControlApi control(context, faults, log, scenarios, [&app] {
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    // Declared after the objects it is given, so it is destroyed before them.
    demo::DemoServer server(context, services, pki, log, faults, signatures);
    switch (server.start([&control](httplib::Server& s) { control.mount(s); }, &error)) {
    case demo::DemoServer::StartResult::Started:
        break;
    case demo::DemoServer::StartResult::AddressInUse:
        return fail(AddressInUse, error);
    case demo::DemoServer::StartResult::Failed:
        return fail(Failure, error);
    }

    // Written once the listeners are up, so a failed start leaves no new app.env behind. From here
    // on a failure has to stop the server as well.
    if (!demo::AppEnvWriter::write(options->stateDir + QStringLiteral("/app.env"),
                                   demo::AppEnvWriter::values(context, pki, services), &error)) {
        server.stop();
        return fail(Failure, error);
    }

    // The signals have been blocked since the top of main(), so one that came during startup is
    // still pending and is read as soon as the loop runs.
    const int signalFd = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [signalFd] {
        signalfd_siginfo info{};
        // Reading takes the signal off the descriptor; otherwise the notifier would fire again.
        [[maybe_unused]] const auto ignored = ::read(signalFd, &info, sizeof info);
        QCoreApplication::quit();
    });

    QTextStream(stderr) << "tavelo_demo_backend: serving on port " << options->port << " (scenario "
                        << options->scenario << ", state " << options->stateDir << ")" << Qt::endl;
    // Stdout carries this line alone, and the messages go to stderr. The flush matters because
    // stdout is buffered when it is a pipe, and a waiting script would not see the line.
    std::fputs("READY\n", stdout);
    std::fflush(stdout);

    app.exec();
    // The listeners stop after the loop ends and while all the objects they use are still alive.
    server.stop();
    ::close(signalFd);
    QTextStream(stderr) << "tavelo_demo_backend: stopped" << Qt::endl;
    return Ok;
}
