#pragma once

#include "ad_manager/presentation/LinuxAdViewer.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// The gate callers pass before playback or a download: when the `show_ads` flag is on, an
// advertising page opens first. Callers await it and ignore the result.
//
//     C++:  co_await AdHelper::show(item);           // then navigate
//     QML:  AdHelper.show(this, function() { Router.push(...) })
class AdHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // What the gate reads: whether ads are on (the `show_ads` flag) and the active links; and
    // how a link opens (the app's own page when empty).
    struct Sources {
        std::function<bool()> adsEnabled;
        std::function<QStringList()> activeAdUrls;
        LinuxAdViewer::Launcher open;
    };
    // Set once at start-up by the app; without sources the gate never opens anything.
    static void setSources(Sources sources);
    static Sources sources();

    static AdHelper* instance();
    static AdHelper* create(QQmlEngine*, QJSEngine*);

    // Nothing when `context` is gone or no longer on screen; true when ads are off or nothing
    // had to be opened; else LinuxAdViewer's result. Launcher failures propagate.
    static QCoro::Task<std::optional<bool>> show(QPointer<QQuickItem> context);

    // The same for QML: `then` is called with true, false or null once done (also when the
    // launcher failed, with null, after logging).
    Q_INVOKABLE void show(QQuickItem* context, const QJSValue& then);

private:
    explicit AdHelper(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
