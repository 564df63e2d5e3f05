// bench_bare_window: the smallest Qt Quick program with a window, started by scripts/bench-startup
// beside the app. Takes the app's --capture PATH --after MS (saves the window and exits) and reports
// its first frame with TAVELO_REPORT_FIRST_FRAME=1, both through the app's own probe.
#include "startup/FirstFrameProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    tavelo::FirstFrameProbe::mark("host");
    // The same graphics set-up as the app, so the two draw their first frame the same way.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    QString capturePath;
    int captureAfterMs = 0;
    const QStringList arguments = QGuiApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--capture"))
            capturePath = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--after"))
            captureAfterMs = arguments.at(i + 1).toInt();
    }
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 1280; height: 720; visible: true; color: \"#101014\"\n"
                    "    Text { anchors.centerIn: parent; text: \"Tavelo\"; color: \"white\" } }");
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    tavelo::FirstFrameProbe::watch(window, capturePath, captureAfterMs);
    return QGuiApplication::exec();
}
