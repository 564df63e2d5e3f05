/*
 * Sets the flag before signalling, so slots see isCancelled() true, and signals at most once.
 */
#include "network/ApiCancelToken.h"

namespace tavelo {

void ApiCancelToken::cancel() {
    if (cancelled_)
        return;
    cancelled_ = true;
    Q_EMIT cancelled();
}

} // namespace tavelo
