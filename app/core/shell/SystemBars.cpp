/*
 * Passes the theme on to SystemUiService and remembers nothing, so applyFor() has to be called
 * again whenever the theme changes.
 */
#include "shell/SystemBars.h"

#include "platform/SystemUiService.h"

namespace tavelo {

SystemBars* SystemBars::instance() {
    static SystemBars* single = new SystemBars(); // lives for the process; QML never owns it
    return single;
}

SystemBars* SystemBars::create(QQmlEngine*, QJSEngine*) {
    // Keeps the QML engine from deleting the object that instance() goes on returning.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void SystemBars::applyFor(bool darkTheme) {
    SystemUiService::setStyle({.transparentStatusBar = true,
                               .transparentNavigationBar = true,
                               .lightStatusBarIcons = darkTheme});
}

} // namespace tavelo
