/*
 * Puts a failed request into words; the text is built once in the constructor, so what() only
 * hands out a pointer and has nothing that can throw.
 */
#include "network/ApiError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tavelo {

// what_ reads message_ because the parameter is already moved from; it must stay declared after
// kind_ and message_.
ApiError::ApiError(Kind kind, QString message, QUrl url, int statusCode, HttpHeaders headers,
                   QByteArray body)
    : kind_(kind)
    , message_(std::move(message))
    , url_(std::move(url))
    , statusCode_(statusCode)
    , headers_(std::move(headers))
    , body_(std::move(body))
    , what_((kindName(kind_) + QStringLiteral(": ") + message_).toStdString()) {}

QString ApiError::statusMessage() const {
    // An unreadable body or a JSON array gives an empty object here, so the lookup ends in ""
    // without an error.
    const QJsonDocument doc = QJsonDocument::fromJson(body_);
    const QJsonValue value = doc.object().value(QLatin1String("status_message"));
    return value.isString() ? value.toString() : QString();
}

QString ApiError::kindName(Kind kind) {
    switch (kind) {
    case Kind::Connection:
        return QStringLiteral("connection error");
    case Kind::Timeout:
        return QStringLiteral("timeout");
    case Kind::BadCertificate:
        return QStringLiteral("bad certificate");
    case Kind::Cancelled:
        return QStringLiteral("cancelled");
    case Kind::BadStatus:
        return QStringLiteral("bad status");
    case Kind::BadResponse:
        return QStringLiteral("bad response");
    }
    return QStringLiteral("error");
}

} // namespace tavelo
