#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// Opens the advertising link of highest precedence (lowest priority number) among the active
// links that are real web addresses.
class LinuxAdViewer {
public:
    // Opens `url` the way an in-app web view does; the result says whether it opened.
    using Launcher = std::function<QCoro::Task<bool>(QUrl)>;

    // True when nothing was to be opened; otherwise the launcher's result. Launcher failures
    // propagate.
    // `activeUrls` are the active links in order of precedence (AdCubit::getActiveAdUrls);
    // without a launcher the link opens in the app's own page (openInAppWebView).
    static QCoro::Task<bool> show(QStringList activeUrls, Launcher launcher = {});

    // The first address that, trimmed, parses as an http or https URL with a host.
    static std::optional<QUrl> chooseUrl(const QStringList& urls);

    // The app's own ad page (AdWebView), or the system browser where it cannot be shown.
    static QCoro::Task<bool> openInAppWebView(QUrl url);
};

} // namespace tavelo
