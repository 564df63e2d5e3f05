#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace tavelo {

// The scripts the web player puts into embed pages. Every step of each script is guarded on its
// own, so an exception inside the page cannot stop the rest.
class EmbedPageScripts {
public:
    // Injected at document creation in every frame, in this order.
    static QString serviceWorkerBlock();
    static QString earlyAdBlocker();
    // Hides the advertising slots the late blocker removes, from the first paint on.
    static QString adSlotHidingStyle();
    // Run after every page load, in this order.
    static QString lateAdBlocker();
    // Evaluates to an object describing the engine; only logged.
    static QString diagnostics();
    static QString downloadHidingStyle();
    static QString downloadHiding();
    // The pointer's moves and clicks, scaled from view pixels to page pixels.
    static QString mouseMove(QPointF position, QSizeF view);
    static QString clickTemplate(QSizeF view);
    static QString click(QPointF position, QSizeF view);
};

} // namespace tavelo
