/*
 * Runs for each request made through the profile this filter is installed on: addresses that
 * EmbedRequestRules does not class as ads return untouched, the rest are blocked, counted and
 * logged.
 */
#include "embed_player/presentation/EmbedRequestInterceptor.h"

#include "embed_player/data/EmbedRequestRules.h"
#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcEmbedRequestInterceptor, "tavelo.player.EmbedRequestInterceptor")
} // namespace

namespace tavelo {

void EmbedRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (!EmbedRequestRules::isAdRequest(url))
        return;
    info.block(true);
    ++blocked_;
    qCInfo(lcEmbedRequestInterceptor).noquote() << "🚫 Ad request blocked: " + url.toString();
}

} // namespace tavelo
