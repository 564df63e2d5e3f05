#pragma once

#include "network/HttpHeaders.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavelo {

// One stored answer of the response cache. Times are milliseconds since the epoch.
struct CachedResponse {
    QString key; // the request's full URL
    int statusCode = 200;
    HttpHeaders headers;
    QByteArray body;
    qint64 responseTime = 0;
    // Answered without asking the server until then; 0 when it must always be revalidated.
    qint64 freshUntil = 0;
    // Deleted (and never served) after this; std::nullopt keeps it until it is replaced.
    std::optional<qint64> keepUntil;

    bool isFresh(qint64 now) const { return now < freshUntil; }
    bool isExpired(qint64 now) const { return keepUntil && now >= *keepUntil; }
};

} // namespace tavelo
