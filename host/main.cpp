// tavelo_app: opens the Qt application and hands the command line to the application module.
#include "config/BuildConfig.h"
#include "startup/AppEntry.h"

#include <QGuiApplication>
#include <QStringDecoder>

namespace {
// The arguments after the program name, as UTF-8. One that is not valid text becomes empty
// rather than being passed on garbled. (Qt has already taken out its own options.)
QByteArrayList utf8Arguments(int argc, char* argv[]) {
    QByteArrayList arguments;
#if defined(Q_OS_WIN)
    // Windows keeps the command line in UTF-16; Qt reads it from there, not from argv.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) {
        QStringEncoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray bytes = strict.encode(all.at(i));
        arguments << (strict.hasError() ? QByteArray() : bytes);
    }
#else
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
    tavelo::prepareGraphics();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tavelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavelo"));
    // Version 1.1.5, build 12: the version text is what version checks compare; the build number
    // travels beside it.
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVELO_VERSION));
    application.setProperty("buildNumber", QStringLiteral(TAVELO_BUILD_NUMBER_TEXT));
    return tavelo::runApp(utf8Arguments(argc, argv));
}
