#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

namespace tavelo {

// Desktop window control for the whole app: start-up preparation of the main window and the
// operations the title bar, the connectivity overlay and the players use.
class WindowManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY windowStateChanged)
    Q_PROPERTY(bool maximized READ isMaximized NOTIFY windowStateChanged)
    Q_PROPERTY(bool minimized READ isMinimized NOTIFY windowStateChanged)
    Q_PROPERTY(bool alwaysOnTop READ isAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool handheld READ isHandheld NOTIFY handheldChanged)
public:
    struct WindowOptions {
        QSize size{1280, 720};
        QSize minimumSize{1060, 640};
        bool center = true;
        QColor background{0, 0, 0, 0};
        bool skipTaskbar = false;
        bool titleBarHidden = true;
    };

    // How the main window sits on its screen: a desktop frame (the minimum size, the title bar,
    // centred) or, on a screen too small for that minimum, as on a handheld (no minimum, no title
    // bar, the whole available area).
    enum class Frame { Desktop, Handheld };
    static Frame frameFor(QSize availableScreen, QSize minimumSize);

    static WindowManager* instance();
    static WindowManager* create(QQmlEngine*, QJSEngine*);

    // Records the options; they are applied as soon as the main window exists, then the window is
    // shown and focused. Not awaited by start-up.
    void waitUntilReadyToShow(WindowOptions options);
    // Called when the root view's window has been created.
    void attach(QQuickWindow* window);
    QQuickWindow* window() const { return window_; }
    const WindowOptions& options() const { return options_; }

    bool isFullScreen() const;
    bool isMaximized() const;
    bool isMinimized() const;
    bool isAlwaysOnTop() const;
    bool isReady() const { return ready_; }
    bool isHandheld() const { return handheld_; }

    // Brings the main window to the front (out of the task bar when minimised) and focuses it;
    // before the window is ready it will be shown and focused anyway.
    Q_INVOKABLE void activate();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    Q_INVOKABLE void setFullScreen(bool on);
    Q_INVOKABLE void setAlwaysOnTop(bool on);
    Q_INVOKABLE void startDrag();
    Q_INVOKABLE void startResize(Qt::Edges edges);
    Q_INVOKABLE void setMinimumSize(int width, int height);

Q_SIGNALS:
    void windowStateChanged();
    void alwaysOnTopChanged();
    void readyChanged();
    void handheldChanged();

private:
    explicit WindowManager(QObject* parent = nullptr)
        : QObject(parent) {}
    void applyOptions();
    // Decides the frame from the screen the window is on (else the primary screen).
    void updateFrame();

    QPointer<QQuickWindow> window_;
    WindowOptions options_;
    bool pending_ = false;
    bool ready_ = false;
    bool handheld_ = false;
};

} // namespace tavelo
