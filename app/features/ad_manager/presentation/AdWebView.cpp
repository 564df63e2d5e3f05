/*
 * Keeps the state of the in-app advertising page: its address, whether it is open, and the hosts
 * able to draw it. open() needs at least one attached host, and every way of ending the page goes
 * through finish(), whose closed() signal lets waiting callers continue.
 */
#include "ad_manager/presentation/AdWebView.h"

#include "foundation/Logging.h"

#include <QDesktopServices>

namespace {
Q_LOGGING_CATEGORY(lcAdWebView, "tavelo.services.AdWebView")
} // namespace

namespace tavelo {

AdWebView* AdWebView::instance() {
    static AdWebView* single = new AdWebView(); // lives for the process
    return single;
}

AdWebView* AdWebView::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool AdWebView::open(const QUrl& url) {
    // A host destroyed without detaching leaves a null pointer behind, which must not count as a
    // host.
    hosts_.removeAll(nullptr);
    if (hosts_.isEmpty())
        return false;
    if (url_ != url) {
        url_ = url;
        Q_EMIT urlChanged();
    }
    if (!active_) {
        active_ = true;
        Q_EMIT activeChanged();
    }
    return true;
}

void AdWebView::close() {
    if (active_)
        finish(true);
}

void AdWebView::attachHost(QObject* host) {
    if (host && !hosts_.contains(host))
        hosts_.append(host);
}

void AdWebView::detachHost(QObject* host) {
    hosts_.removeAll(host);
    hosts_.removeAll(nullptr);
    // With the last host gone nothing can draw the page or offer its close control, so it is ended
    // here; otherwise a caller waiting for closed() would not resume.
    if (hosts_.isEmpty() && active_)
        finish(true);
}

void AdWebView::reportUnavailable(const QString& reason) {
    if (!active_)
        return;
    qCWarning(lcAdWebView).noquote() << "The web engine is not available:" << reason;
    finish(QDesktopServices::openUrl(url_));
}

void AdWebView::finish(bool launched) {
    // Cleared before the signals, so a handler that calls close() does not finish the page a
    // second time.
    active_ = false;
    Q_EMIT activeChanged();
    Q_EMIT closed(launched);
}

} // namespace tavelo
