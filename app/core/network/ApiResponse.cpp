/*
 * Carries one answer and reads its body as JSON on demand. The first successful json() call stores
 * the value in parsed_, and later calls, also on copies made since, return it without parsing
 * again.
 */
#include "network/ApiResponse.h"

#include "network/ApiError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace tavelo {

ApiResponse::ApiResponse(int statusCode, QUrl url, HttpHeaders headers, QByteArray body,
                         bool fromCache)
    : statusCode_(statusCode)
    , url_(std::move(url))
    , headers_(std::move(headers))
    , body_(std::move(body))
    , fromCache_(fromCache) {}

QJsonValue ApiResponse::json() const {
    // A failed parse stores nothing, so a further call parses and throws again.
    if (!parsed_) {
        if (body_.trimmed().isEmpty()) {
            // A null value is stored rather than no pointer, which marks the empty body as already
            // read.
            parsed_ = std::make_shared<const QJsonValue>();
        } else {
            const QByteArray trimmed = body_.trimmed();
            // A body of 42 is parsed as [42] and its single element returned.
            const bool container = trimmed.startsWith('{') || trimmed.startsWith('[');
            // fromJson only takes objects and arrays; wrapping also admits a bare value.
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(
                container ? body_ : QByteArray("[") + body_ + QByteArray("]"), &error);
            // The size check is for bare bodies such as 1,2: wrapped they become the valid array
            // [1,2], yet they are not one JSON value.
            if (error.error != QJsonParseError::NoError || (!container && doc.array().size() != 1))
                throw ApiError(ApiError::Kind::BadResponse,
                               QStringLiteral("The answer is not JSON: ") + error.errorString(),
                               url_, statusCode_, headers_, body_);
            if (!container)
                parsed_ = std::make_shared<const QJsonValue>(doc.array().first());
            else if (doc.isObject())
                parsed_ = std::make_shared<const QJsonValue>(doc.object());
            else
                parsed_ = std::make_shared<const QJsonValue>(doc.array());
        }
    }
    return *parsed_;
}

bool ApiResponse::hasJsonContentType() const {
    // Media types ignore case, so the value is lowered before it is compared.
    const QByteArray type = headers_.value("Content-Type").toLower();
    const QByteArray mime = type.left(type.indexOf(';')).trimmed();
    return mime == "application/json" || mime.endsWith("+json");
}

} // namespace tavelo
