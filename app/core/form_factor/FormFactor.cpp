/*
 * Picks the layout from a process-wide television flag and a width, and signals QML when that flag
 * changes.
 */
#include "form_factor/FormFactor.h"

namespace tavelo {

FormFactor::Layout FormFactor::layoutFor(bool isTv, double width) {
    if (isTv)
        return Layout::Tv;
    // The limit itself is still a phone: 1000.0 gives Phone, 1000.5 gives Desktop.
    return width > kDesktopMinWidthExclusive ? Layout::Desktop : Layout::Phone;
}

FormFactor* FormFactor::instance() {
    static FormFactor* single = new FormFactor(); // lives for the process; QML never owns it
    return single;
}

FormFactor* FormFactor::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void FormFactor::setIsTv(bool tv) {
    // Setting the same value again emits nothing, so bindings on isTv are not re-evaluated.
    if (tv == isTv_)
        return;
    isTv_ = tv;
    Q_EMIT isTvChanged();
}

} // namespace tavelo
