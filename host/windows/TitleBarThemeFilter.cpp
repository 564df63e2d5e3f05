/*
 * Hooks into the application twice to keep title bars in theme: the event filter catches the
 * creation of native windows, the native filter later colour changes. Both call
 * applyTitleBarTheme() and return false, so events pass on unconsumed. The application is not
 * owned and must outlive this object, whose destructor still uses it.
 */
#include "TitleBarThemeFilter.h"

#include "TitleBarTheme.h"

#include <QCoreApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <windows.h>

namespace tavelo::win32 {

TitleBarThemeFilter::TitleBarThemeFilter(QCoreApplication* application)
    : application_(application) {
    application_->installNativeEventFilter(this);
    application_->installEventFilter(this);
}

TitleBarThemeFilter::~TitleBarThemeFilter() {
    application_->removeEventFilter(this);
    application_->removeNativeEventFilter(this);
}

bool TitleBarThemeFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                            qintptr* /*result*/) {
    // What message points to depends on the event type, so the cast is valid only after this
    // check.
    if (eventType == "windows_generic_MSG") {
        const auto* msg = static_cast<const MSG*>(message);
        if (isThemeChangeMessage(msg->message) && GetParent(msg->hwnd) == nullptr)
            applyTitleBarTheme(msg->hwnd);
    }
    return false; // Qt still handles every message
}

bool TitleBarThemeFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated) {
        // The native window exists by this event, so winId() returns its handle rather than
        // forcing its creation.
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel())
            applyTitleBarTheme(reinterpret_cast<HWND>(window->winId()));
    }
    return false;
}

} // namespace tavelo::win32
