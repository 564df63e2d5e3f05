#pragma once

#include "embed_player/presentation/VirtualPointer.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tavelo {

class EmbedRequestInterceptor;
class PlayerWindowMode;

// What the "/embed-player" page decides: the spinner and the error panel from the load events,
// the request, navigation and new-window rules, the scripts of each moment, the television's
// pointer and keys, and the screen kept awake (and the window full screen when the page asks)
// while it is open. The page's web view only forwards its events here and runs the scripts it is
// handed.
class VideoEmbedPlayerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The main frame's load error; "" while there is none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorTextChanged)
    Q_PROPERTY(bool isTv READ isTv WRITE setTv NOTIFY isTvChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(tavelo::VirtualPointer* pointer READ pointer CONSTANT)
    // The scripts injected at document creation in every frame, in order.
    Q_PROPERTY(QStringList documentScripts READ documentScripts CONSTANT)
    Q_PROPERTY(int blockedRequests READ blockedRequests NOTIFY blockedChanged)
    Q_PROPERTY(int blockedWindows READ blockedWindows NOTIFY blockedChanged)
    Q_PROPERTY(int blockedNavigations READ blockedNavigations NOTIFY blockedChanged)
public:
    explicit VideoEmbedPlayerController(QObject* parent = nullptr);
    ~VideoEmbedPlayerController() override;

    bool isLoading() const { return loading_; }
    QString errorText() const { return errorText_; }
    bool hasError() const { return !errorText_.isEmpty(); }
    bool isTv() const { return tv_; }
    void setTv(bool tv);
    QSizeF viewSize() const { return pointer_->viewSize(); }
    void setViewSize(QSizeF size);
    VirtualPointer* pointer() const { return pointer_; }
    QStringList documentScripts() const;
    int blockedRequests() const;
    int blockedWindows() const { return blockedWindows_; }
    int blockedNavigations() const { return blockedNavigations_; }

    // The page is on screen: the wake lock, landscape, and on a television the pointer.
    Q_INVOKABLE void start();
    // The page's web profile (a WebEngineProfile) gets the request filter.
    Q_INVOKABLE void attachProfile(QObject* profile);

    Q_INVOKABLE void loadStarted();
    Q_INVOKABLE void loadProgress(int percent);
    // The main frame finished: the after-load scripts are handed out through runScript.
    Q_INVOKABLE void loadSucceeded();
    // The main frame failed; `code` is the engine's error code (an aborted load is no error).
    Q_INVOKABLE void loadFailed(const QString& description, int code);
    // "Retry": clears the error and asks the view to reload.
    Q_INVOKABLE void retry();

    // True when the navigation must be cancelled.
    Q_INVOKABLE bool refuseNavigation(const QUrl& url);
    // Every new window is refused; this only records it.
    Q_INVOKABLE void refuseWindow(const QUrl& url);
    Q_INVOKABLE void logDiagnostics(const QVariant& result);
    // The page asks for (or leaves) full screen.
    Q_INVOKABLE void setPageFullScreen(bool on);

    // Television keys: true when the key is used here and must not reach the page. Elsewhere
    // every key is left to the page.
    Q_INVOKABLE bool keyPressed(int key);
    Q_INVOKABLE bool keyReleased(int key);
    // Clicks the page under the pointer.
    Q_INVOKABLE void click();

Q_SIGNALS:
    void isLoadingChanged();
    void errorTextChanged();
    void isTvChanged();
    void viewSizeChanged();
    void blockedChanged();
    // The view runs `source`; when `logResult` its result goes back to logDiagnostics.
    void runScript(const QString& source, bool logResult);
    void reloadRequested();

private:
    void placePointerOnce();
    void setLoading(bool loading);
    void setErrorText(const QString& text);

    VirtualPointer* pointer_;
    std::unique_ptr<EmbedRequestInterceptor> interceptor_;
    std::unique_ptr<PlayerWindowMode> windowMode_;
    QPointer<QObject> profile_;
    bool loading_ = true;
    QString errorText_;
    bool tv_ = false;
    bool started_ = false;
    int blockedWindows_ = 0;
    int blockedNavigations_ = 0;
};

} // namespace tavelo
