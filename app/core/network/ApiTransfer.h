#pragma once

#include "ApiError.h"
#include "ApiRequest.h"
#include "ApiResponse.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;

namespace tavelo {

// One request on the network, awaited with co_await. Owns the time-outs (to connect; between
// received data once the request is sent; none for sending) and the certificate pin check, which
// runs at the TLS handshake (before the request is written) and again on the finished reply, since
// a reused connection brings no handshake of its own. The awaiting coroutine is always resumed from
// the event loop, never from inside a signal or a destructor.
class ApiTransfer : public QObject {
    Q_OBJECT
public:
    struct Timeouts {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds receive;
    };
    using Result = std::variant<ApiResponse, ApiError>;

    ApiTransfer(QNetworkAccessManager& manager, ApiRequest request, QSslConfiguration ssl,
                Timeouts timeouts);
    ~ApiTransfer() override;

    void start();
    // Ends the transfer with a cancelled error.
    void cancel();
    bool isDone() const { return done_; }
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

private:
    enum class Stop { None, Cancelled, TimedOut, PinRejected };

    void onEncrypted();
    void onRequestSent();
    void onActivity();
    void onFinished();
    void stopWith(Stop reason);
    Result readReply();
    void complete(Result result);

    ApiRequest request_;
    QSslConfiguration ssl_;
    Timeouts timeouts_;
    QNetworkAccessManager& manager_;
    QPointer<QNetworkReply> reply_;
    QTimer watchdog_;
    bool receiving_ = false;
    Stop stop_ = Stop::None;
    bool done_ = false;
    Result result_;
    std::coroutine_handle<> waiter_;
};

} // namespace tavelo
