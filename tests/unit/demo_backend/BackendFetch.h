#pragma once

#include "DemoBackend.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslError>

namespace tavelo::test {

// What one request to the demo backend brought back.
struct BackendAnswer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QSslCertificate peer;
    QList<QSslError> sslErrors;
    QHash<QByteArray, QByteArray> headers; // lower-case names

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One request with a fresh manager that trusts the backend's CA. Nothing is pinned and nothing
// cached: these tests look at what the backend serves, not at the app's client.
BackendAnswer fetch(const DemoBackend& backend, const QString& url,
                    const QList<std::pair<QByteArray, QByteArray>>& headers = {},
                    const QByteArray& verb = "GET", const QByteArray& body = QByteArray());

} // namespace tavelo::test
