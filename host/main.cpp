// tavelo_app: opens the Qt application and hands the command line to the application module.
#include "AppEntry.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    tavelo::prepareGraphics();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tavelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavelo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVELO_VERSION));

    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]); // Linux hands UTF-8 already
    return tavelo::runApp(arguments);
}
