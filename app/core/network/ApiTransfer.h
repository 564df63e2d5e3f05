#pragma once

#include "network/ApiError.h"
#include "network/ApiRequest.h"
#include "network/ApiResponse.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;

namespace tavelo {

// One request on the network, awaited with co_await. Owns the time-outs (to connect; between
// received data once the request is sent; none for sending) and the certificate pin check: at the
// TLS handshake, before the request is written, and again when the answer's headers arrive, since
// a request on a reused connection makes no handshake of its own. The awaiting coroutine is always
// resumed from the event loop, never from inside a signal or a destructor.
class ApiTransfer : public QObject {
    Q_OBJECT
public:
    struct Timeouts {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds receive;
    };
    using Result = std::variant<ApiResponse, ApiError>;

    // The transfer keeps `manager` alive until it ends.
    ApiTransfer(std::shared_ptr<QNetworkAccessManager> manager, ApiRequest request,
                QSslConfiguration ssl, Timeouts timeouts);
    ~ApiTransfer() override;

    void start();
    // Ends the transfer with a cancelled error.
    void cancel();
    // Ends the transfer with a bad-certificate error: its host failed the pin check elsewhere.
    void rejectHost();
    bool isDone() const { return done_; }
    // "host:port" of the request.
    QString origin() const;
    const std::shared_ptr<QNetworkAccessManager>& manager() const { return manager_; }
    // Valid once done: a 2xx answer, or the error (a non-2xx answer keeps status and body).
    const Result& result() const { return result_; }

    auto operator co_await() noexcept {
        struct Awaiter {
            ApiTransfer& transfer;
            bool await_ready() const noexcept { return transfer.done_; }
            void await_suspend(std::coroutine_handle<> handle) noexcept {
                transfer.waiter_ = handle;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

Q_SIGNALS:
    // The server of this request failed the pin check: nothing more may be sent to it over the
    // manager's connections.
    void pinRejected();
    // The transfer stopped while its connection was being made; that connection may end up open
    // and unchecked in the manager's pool.
    void connectionAbandoned();

private:
    enum class Stop { None, Cancelled, TimedOut, PinRejected };

    bool peerAccepted() const;
    // Stops the transfer and reports it when the connection's certificate fails the pin check;
    // true then.
    bool rejectedPeer();
    void onEncrypted();
    void onRequestSent();
    void onMetaData();
    void onActivity();
    void onFinished();
    void stopWith(Stop reason);
    Result readReply();
    void noteReachability() const;
    void complete(Result result);

    std::shared_ptr<QNetworkAccessManager> manager_;
    ApiRequest request_;
    QSslConfiguration ssl_;
    Timeouts timeouts_;
    QPointer<QNetworkReply> reply_;
    QTimer watchdog_;
    bool connecting_ = false;  // a new connection is being made for this request
    bool peerChecked_ = false; // the answer's connection passed the pin check
    bool receiving_ = false;
    Stop stop_ = Stop::None;
    bool done_ = false;
    Result result_;
    std::coroutine_handle<> waiter_;
};

} // namespace tavelo
