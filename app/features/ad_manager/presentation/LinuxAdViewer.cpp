/*
 * Picks the first usable web address from an ordered list and opens it with the given launcher or
 * the in-app page. The result reaches the caller only after the launcher's task has finished,
 * which for the in-app page means after it was closed.
 */
#include "ad_manager/presentation/LinuxAdViewer.h"

#include "ad_manager/presentation/AdWebView.h"
#include "foundation/Logging.h"

#include <QDesktopServices>
#include <qcoro/qcorosignal.h>

namespace {
Q_LOGGING_CATEGORY(lcLinuxAdViewer, "tavelo.services.LinuxAdViewer")
} // namespace

namespace tavelo {

QCoro::Task<bool> LinuxAdViewer::show(QStringList activeUrls, Launcher launcher) {
    const std::optional<QUrl> url = chooseUrl(activeUrls);
    if (!url)
        co_return true;
    if (!launcher)
        launcher = &openInAppWebView;
    co_return co_await launcher(*url);
}

std::optional<QUrl> LinuxAdViewer::chooseUrl(const QStringList& urls) {
    for (const QString& raw : urls) {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            continue;
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // An ftp address fails the scheme test and an https address without a host fails the last
        // one. The loop then moves on, so a bad entry does not block the links after it.
        if (!url.isValid() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            url.host().isEmpty())
            continue;
        return url;
    }
    return std::nullopt;
}

QCoro::Task<bool> LinuxAdViewer::openInAppWebView(QUrl url) {
    AdWebView* view = AdWebView::instance();
    // When open() returns false no page was started and no closed() signal would follow, so
    // waiting for it here could hang the caller.
    if (!view->open(url)) {
        qCInfo(lcLinuxAdViewer) << "No in-app web view on screen, using the browser";
        co_return QDesktopServices::openUrl(url);
    }
    // The caller (usually a play button) goes on once the user has closed the page.
    const bool launched = co_await qCoro(view, &AdWebView::closed);
    co_return launched;
}

} // namespace tavelo
