#pragma once

#include "network/HttpHeaders.h"

#include <QString>
#include <QUrl>
#include <exception>
#include <string>

namespace tavelo {

// Why a request failed. Thrown by ApiClient::get/post; repositories catch it and fall back.
class ApiError : public std::exception {
public:
    enum class Kind {
        Connection,     // no answer: refused, reset, host not found, network down
        Timeout,        // 15 s without a connection or without data
        BadCertificate, // chain validation or pin check failed, or not HTTPS
        Cancelled,      // cancelled by the caller, or the client went away
        BadStatus,      // an answer with a status outside 200-299 (statusCode() and body())
        BadResponse,    // a 2xx answer whose JSON body cannot be read
    };

    ApiError(Kind kind, QString message, QUrl url = {}, int statusCode = 0,
             HttpHeaders headers = {}, QByteArray body = {});

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const QUrl& url() const { return url_; }
    // The HTTP status of the answer, 0 when there was none.
    int statusCode() const { return statusCode_; }
    bool hasResponse() const { return statusCode_ > 0; }
    const HttpHeaders& headers() const { return headers_; }
    const QByteArray& body() const { return body_; }
    // "status_message" of a JSON error body (TMDB's explanation), "" when there is none.
    QString statusMessage() const;

    static QString kindName(Kind kind);
    const char* what() const noexcept override { return what_.c_str(); }

private:
    Kind kind_;
    QString message_;
    QUrl url_;
    int statusCode_;
    HttpHeaders headers_;
    QByteArray body_;
    std::string what_;
};

} // namespace tavelo
