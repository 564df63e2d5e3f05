/*
 * Closes a holder once, setting the flag before onClose() runs.
 */
#include "bloc/BlocBase.h"

namespace tavelo {

void BlocBase::close() {
    if (closed_)
        return;
    closed_ = true;
    onClose();
    Q_EMIT closedChanged();
}

} // namespace tavelo
