// tavelo_app: opens the Qt application and hands the command line to the application module.
#include "config/BuildConfig.h"
#include "startup/AppEntry.h"

#include <QGuiApplication>
#include <QStringDecoder>

#if defined(Q_OS_WIN)
#include "ComApartment.h"
#include "CommandLine.h"
#include "HostConsole.h"
#include "TitleBarThemeFilter.h"
#endif

namespace {
// The arguments after the program name, as UTF-8. One that is not valid text becomes empty
// rather than being passed on garbled.
QByteArrayList utf8Arguments([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
    QByteArrayList arguments;
#if defined(Q_OS_WIN)
    // Windows keeps the command line in UTF-16; argv is in the ANSI code page.
    for (const std::string& argument : tavelo::win32::processUtf8Arguments())
        arguments << QByteArray::fromStdString(argument);
#else
    // (Qt has already taken out its own options.)
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        [[maybe_unused]] const QString text = strict.decode(raw);
        arguments << (strict.hasError() ? QByteArray() : raw);
    }
#endif
    return arguments;
}
} // namespace

int main(int argc, char* argv[]) {
#if defined(Q_OS_WIN)
    // Output reaches the console the program was started from (or the debugger's new one).
    tavelo::win32::attachConsole();
    const tavelo::win32::ComApartment com;
#endif
    tavelo::prepareGraphics();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tavelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavelo"));
    // Version 1.1.5, build 12: the version text is what version checks compare; the build number
    // travels beside it.
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVELO_VERSION));
    application.setProperty("buildNumber", QStringLiteral(TAVELO_BUILD_NUMBER_TEXT));
    // Ties the window to the installed desktop entry (its name and icon in the shell).
    QGuiApplication::setDesktopFileName(QStringLiteral("app.tavelo.Tavelo"));
#if defined(Q_OS_WIN)
    const tavelo::win32::TitleBarThemeFilter titleBarTheme(&application);
#endif
    return tavelo::runApp(utf8Arguments(argc, argv));
}
