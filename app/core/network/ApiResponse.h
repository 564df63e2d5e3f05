#pragma once

#include "network/HttpHeaders.h"

#include <QByteArray>
#include <QJsonValue>
#include <QUrl>
#include <memory>

namespace tavelo {

// A successful answer (status 200-299), from the network or from the response cache.
class ApiResponse {
public:
    ApiResponse() = default;
    ApiResponse(int statusCode, QUrl url, HttpHeaders headers, QByteArray body,
                bool fromCache = false);

    int statusCode() const { return statusCode_; }
    const QUrl& url() const { return url_; }
    const HttpHeaders& headers() const { return headers_; }
    const QByteArray& body() const { return body_; }
    // True when the body came from the on-disk cache (a fresh entry, a 304 revalidation or an
    // error answered from the cache).
    bool isFromCache() const { return fromCache_; }

    // The body read as JSON (an empty body reads as null). Throws ApiError (BadResponse) when the
    // body is not JSON. Parsed once; copies made afterwards share the result.
    QJsonValue json() const;
    // True when Content-Type names JSON (application/json or a "+json" type).
    bool hasJsonContentType() const;

private:
    int statusCode_ = 0;
    QUrl url_;
    HttpHeaders headers_;
    QByteArray body_;
    bool fromCache_ = false;
    mutable std::shared_ptr<const QJsonValue> parsed_;
};

} // namespace tavelo
