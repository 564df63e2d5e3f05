#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace tavelo {

// The app's in-app web view for advertising pages: a page over the app's content with the web
// engine and a close control, drawn by AdWebViewHost (placed once by the root's page frame).
// Where no host is on screen, or the host cannot load the web engine, the link goes to the
// system browser instead.
class AdWebView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
public:
    static AdWebView* instance();
    static AdWebView* create(QQmlEngine*, QJSEngine*);

    QUrl url() const { return url_; }
    bool isActive() const { return active_; }

    // Shows `url`; false (and nothing shown) when no host is on screen. A page already open
    // moves to the new address.
    bool open(const QUrl& url);

    // The host's close control, Escape, or the page closing itself.
    Q_INVOKABLE void close();
    // Hosts announce themselves while they are on screen.
    Q_INVOKABLE void attachHost(QObject* host);
    Q_INVOKABLE void detachHost(QObject* host);
    // The host could not load the web engine: the page opens in the system browser.
    Q_INVOKABLE void reportUnavailable(const QString& reason);

Q_SIGNALS:
    // The page was closed; `launched` tells whether it could be shown at all.
    void closed(bool launched);
    void urlChanged();
    void activeChanged();

private:
    explicit AdWebView(QObject* parent = nullptr)
        : QObject(parent) {}
    void finish(bool launched);

    QUrl url_;
    bool active_ = false;
    QList<QPointer<QObject>> hosts_;
};

} // namespace tavelo
