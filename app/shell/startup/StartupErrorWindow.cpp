/*
 * Shows a start-up failure in a small QML window and blocks until that window closes. canShow()
 * decides from the environment and the platform plugin whether to try; show() loads the embedded
 * view into an engine of its own and runs the application's event loop. With a capture path, the
 * first drawn frame starts a timer that saves the window and closes it, which ends the loop as
 * well. show() needs an existing QGuiApplication whose event loop is not already running, since
 * exec() does not nest.
 */
#include "startup/StartupErrorWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcStartupErrorWindow, "tavelo.startup.StartupErrorWindow")

// Plain Qt Quick and Controls only: nothing of the app's own modules, which may be what failed.
constexpr char kView[] = R"(
import QtQuick
import QtQuick.Controls
Window {
    id: window
    required property string message
    title: "Tavelo could not start"
    width: 480
    height: Math.max(180, content.implicitHeight + closeButton.height + 56)
    minimumWidth: 360
    color: "#040705"
    flags: Qt.Dialog
    visible: true

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 12
        Text {
            text: "Tavelo could not start"
            color: "#FFFFFF"
            font.pixelSize: 17
            font.bold: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "startupErrorMessage"
            width: parent.width
            text: window.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#D9E0DB"
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Button {
        id: closeButton
        text: "Close"
        focus: true
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        onClicked: window.close()
        Keys.onReturnPressed: window.close()
        Keys.onEnterPressed: window.close()
        Accessible.name: text
    }
    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: window.close()
    }
}
)";
} // namespace

namespace tavelo {

bool StartupErrorWindow::canShow() {
    // Only the exact text 0 turns the window off; unset, empty or other values leave the choice to
    // the platform check below.
    if (qEnvironmentVariable("TAVELO_STARTUP_ERROR_WINDOW") == QLatin1String("0"))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void StartupErrorWindow::show(const QString& message, const QString& capturePath) {
    QQmlApplicationEngine engine;
    // The view declares message as a required property, so it has to be set before loadData()
    // creates the window; otherwise creation fails.
    engine.setInitialProperties({{QStringLiteral("message"), message}});
    engine.loadData(QByteArray(kView));
    // The engine owns the window, so this only observes it and turns null if the window is
    // destroyed. The list of root objects is empty when the QML did not load.
    QPointer<QQuickWindow> window = engine.rootObjects().isEmpty()
                                        ? nullptr
                                        : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        qCWarning(lcStartupErrorWindow) << "The start-up error window could not be made";
        return;
    }
    if (!capturePath.isEmpty()) {
        // Single-shot because the signal comes with each frame, and each would start another save.
        // Having the window as context runs the handler on its thread, as grabWindow() requires.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [window, capturePath] {
                // Once, a moment after the first frame (fonts and the button are in).
                QTimer::singleShot(300, window, [window, capturePath] {
                    if (!window->grabWindow().save(capturePath))
                        qCWarning(lcStartupErrorWindow) << "Could not save" << capturePath;
                    // Closed even when saving failed, so that a scripted run does not stay in
                    // exec().
                    window->close();
                });
            },
            Qt::SingleShotConnection);
    }
    window->requestActivate();
    // Closing the window, the app's last one, ends this loop.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    // If this were false, closing the window would leave exec() running and show() would not
    // return. The previous value is put back afterwards.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QGuiApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

} // namespace tavelo
