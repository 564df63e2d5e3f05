#include "network/ApiTransfer.h"

#include "network/CertificatePinCheck.h"
#include "network/NetworkReachability.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>

namespace tavelo {

ApiTransfer::ApiTransfer(std::shared_ptr<QNetworkAccessManager> manager, ApiRequest request,
                         QSslConfiguration ssl, Timeouts timeouts)
    : manager_(std::move(manager))
    , request_(std::move(request))
    , ssl_(std::move(ssl))
    , timeouts_(timeouts) {
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, [this] { stopWith(Stop::TimedOut); });
}

ApiTransfer::~ApiTransfer() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

QString ApiTransfer::origin() const {
    return request_.url.host() + QLatin1Char(':') + QString::number(request_.url.port(443));
}

void ApiTransfer::start() {
    QNetworkRequest request(request_.url);
    for (const auto& [name, value] : request_.headers.fields())
        request.setRawHeader(name, value);
    request.setSslConfiguration(ssl_);
    // HTTP/1.1 only: on a shared HTTP/2 connection, requests queued behind the one that made the
    // handshake would be written before the pin check could stop them.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Redirects stay on the pinned origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    QNetworkReply* reply = nullptr;
    if (request_.method == "GET")
        reply = manager_->get(request);
    else if (request_.method == "POST")
        reply = manager_->post(request, request_.body);
    else
        reply = manager_->sendCustomRequest(request, request_.method, request_.body);
    reply_ = reply;

    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        connecting_ = true;
        watchdog_.start(timeouts_.connect);
    });
    connect(reply, &QNetworkReply::encrypted, this, &ApiTransfer::onEncrypted);
    connect(reply, &QNetworkReply::requestSent, this, &ApiTransfer::onRequestSent);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ApiTransfer::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &ApiTransfer::onActivity);
    connect(reply, &QNetworkReply::downloadProgress, this, &ApiTransfer::onActivity);
    connect(reply, &QNetworkReply::finished, this, &ApiTransfer::onFinished);
    // Until a connection is up (or the request is handed to a live one), count the connect
    // time-out from now, so a stalled queue ends too.
    watchdog_.start(timeouts_.connect);
}

void ApiTransfer::cancel() {
    stopWith(Stop::Cancelled);
}

void ApiTransfer::rejectHost() {
    stopWith(Stop::PinRejected);
}

bool ApiTransfer::peerAccepted() const {
    return CertificatePinCheck::accepts(reply_->sslConfiguration().peerCertificate(),
                                        reply_->url().host());
}

bool ApiTransfer::rejectedPeer() {
    if (peerAccepted())
        return false;
    stopWith(Stop::PinRejected);
    Q_EMIT pinRejected();
    return true;
}

// Runs while the network thread waits, before any byte of the request is written.
void ApiTransfer::onEncrypted() {
    if (!reply_ || rejectedPeer())
        return;
    // Connected and checked: no time-out while the request is being sent.
    connecting_ = false;
    watchdog_.stop();
}

void ApiTransfer::onRequestSent() {
    connecting_ = false;
    receiving_ = true;
    watchdog_.start(timeouts_.receive);
}

// The answer's headers: the connection's certificate is known here for every reply (at the end
// of the last answer on a connection the server closes, it no longer is).
void ApiTransfer::onMetaData() {
    if (!reply_ || rejectedPeer())
        return;
    peerChecked_ = true;
    onActivity();
}

void ApiTransfer::onActivity() {
    if (receiving_)
        watchdog_.start(timeouts_.receive);
}

void ApiTransfer::stopWith(Stop reason) {
    if (done_ || stop_ != Stop::None)
        return;
    stop_ = reason;
    const bool abandonsConnection = connecting_;
    if (reply_)
        reply_->abort(); // emits finished at once
    if (!done_)
        onFinished();
    if (abandonsConnection && reason != Stop::PinRejected)
        Q_EMIT connectionAbandoned();
}

void ApiTransfer::onFinished() {
    if (done_)
        return;
    watchdog_.stop();
    noteReachability();
    complete(readReply());
}

// Tells the app whether the host could be reached: pages that failed for want of a network
// reload when it comes back.
void ApiTransfer::noteReachability() const {
    // A cancelled transfer says nothing of the network; it may also be cancelled while the
    // process ends, after the shared reachability has gone.
    if (stop_ == Stop::Cancelled || stop_ == Stop::PinRejected)
        return;
    NetworkReachability* reachability = NetworkReachability::instance();
    if (!reachability)
        return;
    bool unreachable = stop_ == Stop::TimedOut && !receiving_;
    if (stop_ == Stop::None && reply_) {
        if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0) {
            reachability->noteAnswer();
            return;
        }
        switch (reply_->error()) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            unreachable = true;
            break;
        default:
            break;
        }
    }
    if (unreachable)
        reachability->noteUnreachable(request_.url.host(),
                                      static_cast<quint16>(request_.url.port(443)));
}

ApiTransfer::Result ApiTransfer::readReply() {
    const QUrl& url = request_.url;
    switch (stop_) {
    case Stop::Cancelled:
        return ApiError(ApiError::Kind::Cancelled, QStringLiteral("The request was cancelled"),
                        url);
    case Stop::TimedOut:
        return ApiError(ApiError::Kind::Timeout,
                        receiving_ ? QStringLiteral("No data received in time")
                                   : QStringLiteral("No connection in time"),
                        url);
    case Stop::PinRejected:
        return ApiError(
            ApiError::Kind::BadCertificate,
            QStringLiteral("The server certificate does not match the pin for ") + url.host(), url);
    case Stop::None:
        break;
    }
    if (!reply_)
        return ApiError(ApiError::Kind::Cancelled, QStringLiteral("The request was cancelled"),
                        url);

    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status <= 0) {
        const auto code = reply_->error();
        ApiError::Kind kind = ApiError::Kind::Connection;
        if (code == QNetworkReply::SslHandshakeFailedError)
            kind = ApiError::Kind::BadCertificate;
        else if (code == QNetworkReply::TimeoutError)
            kind = ApiError::Kind::Timeout;
        else if (code == QNetworkReply::OperationCanceledError)
            kind = ApiError::Kind::Cancelled;
        return ApiError(kind, reply_->errorString(), url);
    }
    if (!peerChecked_) // an answer whose connection was never checked is not used
        return ApiError(
            ApiError::Kind::BadCertificate,
            QStringLiteral("The server certificate could not be checked for ") + url.host(), url);

    HttpHeaders headers(reply_->rawHeaderPairs());
    QByteArray body = reply_->readAll();
    if (status < 200 || status > 299) {
        const QString reason =
            reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return ApiError(ApiError::Kind::BadStatus,
                        QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed(), url, status,
                        std::move(headers), std::move(body));
    }
    ApiResponse response(status, url, std::move(headers), std::move(body));
    if (response.hasJsonContentType()) {
        try {
            response.json(); // read once here; callers get the parsed value
        } catch (const ApiError& error) {
            return error;
        }
    }
    return response;
}

void ApiTransfer::complete(Result result) {
    done_ = true;
    result_ = std::move(result);
    if (reply_) {
        reply_->disconnect(this);
        reply_->deleteLater();
        reply_ = nullptr;
    }
    if (waiter_) {
        // Resume from the event loop: the caller may be inside a signal of the reply or inside
        // the destructor of the client.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [handle = std::exchange(waiter_, {})] { handle.resume(); }, Qt::QueuedConnection);
    }
}

} // namespace tavelo
