/*
 * Sends one HTTP request to a running demo backend and waits for the reply, so a test can read the
 * result as a plain value. The backend's CA is added to the TLS settings, the reply is awaited for
 * up to 30 seconds, and its status, error, body, peer certificate and headers are copied out
 * before the reply is destroyed.
 */
#include "BackendFetch.h"

#include "TestSupport.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <memory>

namespace tavelo::test {

BackendAnswer fetch(const DemoBackend& backend, const QString& url,
                    const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& verb,
                    const QByteArray& body) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(backend.caPath());
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, verb, body));
    BackendAnswer answer;
    // Errors are recorded but not ignored, so a certificate that fails verification still ends the
    // request with an error.
    QObject::connect(reply.get(), &QNetworkReply::sslErrors,
                     [&answer](const QList<QSslError>& errors) { answer.sslErrors = errors; });
    EXPECT_TRUE(waitFor([&] { return reply->isFinished(); }, std::chrono::seconds(30)))
        << url.toStdString();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    answer.body = reply->readAll();
    answer.peer = reply->sslConfiguration().peerCertificate();
    // Header names are case-insensitive in HTTP; lower-casing them lets tests look up "etag"
    // directly.
    for (const auto& [name, value] : reply->rawHeaderPairs())
        answer.headers.insert(name.toLower(), value);
    return answer;
}

} // namespace tavelo::test
