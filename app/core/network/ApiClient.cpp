/*
 * Turns a URL and options into a response or a thrown ApiError. get() and post() build the
 * request, then send() runs the interceptors forward, checks the address, awaits a transfer and
 * runs the interceptors backward over the outcome. A transfer reports a failed pin or an abandoned
 * connection to the client, which then replaces manager_. inFlight_ holds weak pointers through
 * which the destructor and rejectOrigin() reach running transfers, while the send() frame keeps
 * each one alive.
 */
#include "network/ApiClient.h"

#include "config/AppConfig.h"
#include "foundation/Logging.h"
#include "network/ApiConstants.h"
#include "network/ApiRequestLogger.h"
#include "network/ApiSignatureInterceptor.h"
#include "network/ApiTransfer.h"
#include "network/CertificatePinCheck.h"
#include "network/ResponseCacheInterceptor.h"
#include "network/ResponseCacheStore.h"
#include "network/TlsTrust.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

namespace {
Q_LOGGING_CATEGORY(lcApiClient, "tavelo.network.ApiClient")
} // namespace

namespace tavelo {

namespace {
bool isAbsolute(const QString& url) {
    return url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("http:"), Qt::CaseInsensitive);
}

// A base joined with a path may meet at "//": fold repeated slashes of the path (not of the
// scheme separator, nor of the query).
QString joinBase(const QString& base, const QString& path) {
    QString joined = base + path;
    const auto authority = joined.indexOf(QLatin1String("://"));
    // Skips the three characters of "://", so the search finds the first slash after the host.
    const auto pathStart = joined.indexOf(QLatin1Char('/'), authority < 0 ? 0 : authority + 3);
    if (pathStart < 0)
        return joined;
    auto pathEnd = joined.indexOf(QLatin1Char('?'), pathStart);
    if (pathEnd < 0)
        pathEnd = joined.size();
    QString folded = joined.mid(pathStart, pathEnd - pathStart);
    // One pass can leave a pair behind: "////" becomes "//" and needs a second pass to become "/".
    while (folded.contains(QLatin1String("//")))
        folded.replace(QLatin1String("//"), QLatin1String("/"));
    return joined.left(pathStart) + folded + joined.mid(pathEnd);
}

ApiError cancelledError(const QUrl& url) {
    return ApiError(ApiError::Kind::Cancelled, QStringLiteral("The request was cancelled"), url);
}

// Plain HTTP and hosts that no certificate could pass never get a connection.
std::optional<ApiError> refusal(const ApiRequest& request) {
    if (request.url.scheme() != QLatin1String("https"))
        return ApiError(ApiError::Kind::BadCertificate,
                        QStringLiteral("Refused: only HTTPS is allowed"), request.url);
    if (!CertificatePinCheck::mayConnect(request.url.host()))
        return ApiError(ApiError::Kind::BadCertificate,
                        QStringLiteral("Refused: no certificate pin for ") + request.url.host(),
                        request.url);
    return std::nullopt;
}
} // namespace

ApiClient::ApiClient(QObject* parent)
    : ApiClient(ApiClientSettings{}, parent) {}

ApiClient::ApiClient(ApiClientSettings settings, QObject* parent)
    : QObject(parent)
    , settings_(std::move(settings))
    , baseUrl_(ApiConstants::baseUrl())
    , ssl_(TlsTrust::configuration())
    , manager_(makeManager())
    , store_(ResponseCacheStore::shared()) {
    // Requests pass through the links in this order, responses and errors in reverse. An answer
    // from the cache, at index 0, therefore ends a request before it is signed or logged.
    chain_.push_back(std::make_shared<ResponseCacheInterceptor>(store_));
    chain_.push_back(std::make_shared<ApiSignatureInterceptor>(settings_.signedHostMarker,
                                                               settings_.fallbackSigningKey));
    chain_.push_back(std::make_shared<ApiRequestLogger>());
}

ApiClient::~ApiClient() {
    // Fail what is still in flight before the connection pool goes; the callers hear of it from
    // the event loop.
    const auto inFlight = inFlight_;
    for (const auto& transfer : inFlight) {
        if (transfer) {
            transfer->disconnect(this); // no new pool for a client that is going
            transfer->cancel();
        }
    }
}

std::shared_ptr<QNetworkAccessManager> ApiClient::makeManager() {
    // Deleted from the event loop: the last request of a retired pool ends inside its signals.
    return std::shared_ptr<QNetworkAccessManager>(
        new QNetworkAccessManager, [](QNetworkAccessManager* m) { m->deleteLater(); });
}

void ApiClient::retire(const std::shared_ptr<QNetworkAccessManager>& manager) {
    // Several transfers may report the same pool. The first report replaces it; later ones find
    // manager_ already different and leave the new pool alone.
    if (manager_ == manager)
        manager_ = makeManager();
}

void ApiClient::rejectOrigin(const QString& origin,
                             const std::shared_ptr<QNetworkAccessManager>& manager) {
    qCWarning(lcApiClient) << "Certificate pin check failed for" << origin;
    // Done before the transfers are failed, so a request begun in reaction to a failure gets the
    // new pool.
    retire(manager);
    // A copy keeps the loop valid even if code reached through rejectHost() calls send(), which
    // changes inFlight_.
    const auto inFlight = inFlight_;
    for (const auto& transfer : inFlight) {
        if (transfer && !transfer->isDone() && transfer->origin() == origin)
            transfer->rejectHost();
    }
}

QUrl ApiClient::resolve(const QString& url, const QList<QPair<QString, QString>>& query) const {
    QUrl resolved(isAbsolute(url) ? url : joinBase(baseUrl_, url));
    if (!query.isEmpty()) {
        // New parameters join those already in the URL: "?a=1" with b set to "x&y" becomes
        // "a=1&b=x%26y".
        QByteArray encoded = resolved.query(QUrl::FullyEncoded).toUtf8();
        for (const auto& [name, value] : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        // The text is already percent-encoded, and strict mode takes it as it stands instead of
        // trying to repair it.
        resolved.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return resolved;
}

ApiRequest ApiClient::makeRequest(QByteArray method, const QString& url, QByteArray body,
                                  ApiRequestOptions& options) const {
    ApiRequest request;
    request.method = std::move(method);
    request.url = resolve(url, options.query);
    request.headers.set("Content-Type", "application/json");
    for (const auto& [name, value] : options.headers.fields())
        request.headers.set(name, value);
    request.body = std::move(body);
    request.cache = options.cache.value_or(CacheOptions::global());
    return request;
}

// Not a coroutine itself: url and options are read during the call and send() takes its arguments
// by value, so a suspended task holds no reference to the caller's strings.
QCoro::Task<ApiResponse> ApiClient::get(const QString& url, ApiRequestOptions options) {
    return send(makeRequest("GET", url, {}, options), options.cancelToken);
}

QCoro::Task<ApiResponse> ApiClient::post(const QString& url, const QJsonValue& body,
                                         ApiRequestOptions options) {
    // QJsonDocument takes an object or an array at its top, so a scalar is wrapped and the
    // brackets cut off: 5 becomes "[5]", then "5". A null or undefined body stays empty.
    QByteArray bytes;
    if (body.isObject())
        bytes = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    else if (body.isArray())
        bytes = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    else if (!body.isNull() && !body.isUndefined())
        bytes = QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return send(makeRequest("POST", url, std::move(bytes), options), options.cancelToken);
}

QCoro::Task<ApiResponse> ApiClient::send(ApiRequest request, QPointer<ApiCancelToken> token) {
    // Turns null if the client is destroyed during the wait below; members must not be touched
    // after that.
    const QPointer<ApiClient> self(this);
    // The frame keeps its own references: the links outlive a client destroyed meanwhile.
    const auto chain = chain_;
    if (token && token->isCancelled())
        throw cancelledError(request.url);

    std::size_t reached = 0;
    std::optional<ApiResponse> early;
    // The first link to return a response stops the walk, and reached keeps its index.
    for (; reached < chain.size(); ++reached) {
        if ((early = chain[reached]->onRequest(request)))
            break;
    }
    if (early) {
        // Passes the answer to the links before the one that gave it, nearest first: from index 2
        // to 1 and then 0, from index 0 to none.
        for (std::size_t i = reached; i-- > 0;)
            chain[i]->onResponse(request, *early);
        co_return std::move(*early);
    }

    std::variant<ApiResponse, ApiError> outcome = ApiResponse();
    // A refusal is treated as an ordinary error, so it still goes through onError() below, where a
    // link may answer it without a connection.
    if (auto refused = refusal(request)) {
        outcome = std::move(*refused);
    } else {
        const auto transfer = std::make_shared<ApiTransfer>(
            manager_, request, ssl_,
            ApiTransfer::Timeouts{settings_.connectTimeout, settings_.receiveTimeout});
        // Finished entries are dropped as each new transfer is added, which keeps the list from
        // growing over the client's life.
        inFlight_.removeIf(
            [](const QPointer<ApiTransfer>& t) { return t.isNull() || t->isDone(); });
        inFlight_.append(transfer.get());
        // The lambdas capture a raw pointer because a shared one, stored in the transfer's own
        // connection, would keep the transfer alive after its request ended.
        ApiTransfer* raw = transfer.get();
        connect(raw, &ApiTransfer::pinRejected, this,
                [this, raw] { rejectOrigin(raw->origin(), raw->manager()); });
        connect(raw, &ApiTransfer::connectionAbandoned, this,
                [this, raw] { retire(raw->manager()); });
        if (token)
            connect(token, &ApiCancelToken::cancelled, transfer.get(), &ApiTransfer::cancel);
        // Comes after the connections, so a signal raised while starting is not missed.
        transfer->start();
        co_await *transfer;
        // The destructor cancels running transfers, so this frame can resume without a client. The
        // error is then thrown directly and no link sees it.
        if (!self)
            throw cancelledError(request.url);
        outcome = transfer->result();
    }

    if (auto* response = std::get_if<ApiResponse>(&outcome)) {
        for (std::size_t i = chain.size(); i-- > 0;)
            chain[i]->onResponse(request, *response);
        co_return std::move(*response);
    }
    const ApiError& error = std::get<ApiError>(outcome);
    // Links are asked from last to first until one turns the error into a response. The links
    // before it then see a success: an answer from index 1 reaches index 0 through onResponse(),
    // while index 2 has already seen the error.
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (auto answer = chain[i]->onError(request, error)) {
            for (std::size_t j = i; j-- > 0;)
                chain[j]->onResponse(request, *answer);
            co_return std::move(*answer);
        }
    }
    throw error;
}

} // namespace tavelo
