#pragma once

#include "network/CacheOptions.h"
#include "network/HttpHeaders.h"

#include <QByteArray>
#include <QUrl>

namespace tavelo {

// One request as the interceptors see it: absolute URL (query included), headers and body.
struct ApiRequest {
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    CacheOptions cache;
};

} // namespace tavelo
