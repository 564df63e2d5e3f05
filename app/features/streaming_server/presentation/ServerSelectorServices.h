#pragma once

#include "models/MediaListModel.h"
#include "services/AnalyticsEvent.h"

#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// What the source selector's actions reach outside themselves. defaults() navigates with the
// process router and reports nowhere; the app replaces the reporting entries with its analytics,
// advertising gate and watch history at start-up (ServerSelectorHelper::setServices), and tests
// replace single entries with fakes.
struct ServerSelectorServices {
    // Fire-and-forget `play_start` with the title and the chosen server.
    std::function<void(const AnalyticsDetails&)> sendPlayStart;
    // A light tap; nothing on the desktop.
    std::function<void()> haptic;
    // The advertising gate, awaited before playback (AdHelper::show).
    std::function<QCoro::Task<std::optional<bool>>(QPointer<QQuickItem>)> showAd;
    // The watch history's entry of a title as stored now; none when there is none (or no
    // history): a resume starts where the viewer really stopped, not where a card last saw it.
    std::function<std::optional<MediaListModel>(int)> storedEntry;
    // Hands the "just started" entry to the application-wide library controller.
    std::function<void(const MediaListModel&)> recordToHistory;
    // Pushes a route with its payload (the process router).
    std::function<bool(const QString&, const QVariant&)> navigate;
    // Whether a route ("/player") has a screen to open; every route when empty.
    std::function<bool(const QString&)> canOpen;
    std::function<QDateTime()> now;

    static ServerSelectorServices defaults();
};

} // namespace tavelo
