#pragma once

#include "foundation/BuildSettings.h"
#include "network/ApiError.h"
#include "network/ApiInterceptor.h"
#include "network/ApiRequestOptions.h"
#include "network/ApiResponse.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

class QNetworkAccessManager;

namespace tavelo {

class ApiTransfer;
class ResponseCacheStore;

// Settings fixed when a client is built. The defaults are the product's; tests shorten the
// time-outs and choose the signed-host marker.
struct ApiClientSettings {
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds receiveTimeout{15000};
    // Requests to hosts containing this fragment are signed; empty signs nothing.
    QString signedHostMarker = BuildSettings::signedHostMarker();
    // Signing key used when BACKEND_SECRET_KEY is absent.
    QString fallbackSigningKey = BuildSettings::fallbackSigningKey();
};

// The configured HTTP client every repository talks through: base URL TMDB_BASE_URL, default
// header Content-Type: application/json, HTTPS only with each known host pinned to its
// certificate (chain validation stays on, with EXTRA_CA_CERTS added to the system roots), and the
// chain response cache -> request signing -> request logger. Statuses outside 200-299 fail.
// Each client has its own connection pool; all share one on-disk response cache. Several
// requests may be in flight at once. Lives on the UI thread.
//
//     const ApiResponse answer = co_await client.get(ApiConstants::backendUrl() +
//     "/api/app/servers",
//                                                    CacheOptions::errorsPassedOn(oneDay));
//     const QJsonValue json = answer.json();
//
// get() and post() throw ApiError. A client destroyed while requests are in flight makes them
// fail with a cancelled error (delivered from the event loop, after the destructor).
class ApiClient : public QObject {
    Q_OBJECT
public:
    explicit ApiClient(QObject* parent = nullptr);
    explicit ApiClient(ApiClientSettings settings, QObject* parent = nullptr);
    ~ApiClient() override;

    // `url` is absolute (http: or https:) or appended to the base URL.
    QCoro::Task<ApiResponse> get(const QString& url, ApiRequestOptions options = {});
    // Sends `body` as JSON (nothing for a null value). POST answers are never cached.
    QCoro::Task<ApiResponse> post(const QString& url, const QJsonValue& body,
                                  ApiRequestOptions options = {});

    const QString& baseUrl() const { return baseUrl_; }
    const ApiClientSettings& settings() const { return settings_; }
    // The absolute URL a request for `url` with `query` goes to.
    QUrl resolve(const QString& url, const QList<QPair<QString, QString>>& query = {}) const;

private:
    ApiRequest makeRequest(QByteArray method, const QString& url, QByteArray body,
                           ApiRequestOptions& options) const;
    QCoro::Task<ApiResponse> send(ApiRequest request, QPointer<ApiCancelToken> token);
    static std::shared_ptr<QNetworkAccessManager> makeManager();
    // Future requests get a new connection pool; the old one goes when its requests end.
    void retire(const std::shared_ptr<QNetworkAccessManager>& manager);
    // A server failed the pin check: every request to it fails, none more goes out on the
    // pool that holds its connection.
    void rejectOrigin(const QString& origin, const std::shared_ptr<QNetworkAccessManager>& manager);

    ApiClientSettings settings_;
    QString baseUrl_;
    QSslConfiguration ssl_;
    std::shared_ptr<QNetworkAccessManager> manager_;
    std::shared_ptr<ResponseCacheStore> store_;
    std::vector<std::shared_ptr<ApiInterceptor>> chain_;
    QList<QPointer<ApiTransfer>> inFlight_;
};

} // namespace tavelo
