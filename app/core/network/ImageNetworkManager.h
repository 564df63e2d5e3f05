#pragma once

#include "network/CertificatePinCheck.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QSslConfiguration>

namespace tavelo {

// The network access of QML images: the app's TLS trust, each configured host held to its pin
// (checked at the handshake and again on every answer, as a reused connection has no
// handshake), and the on-disk image cache preferred over the network (image addresses name
// their content, so a stored copy stays good). Other hosts get chain validation only.
class ImageNetworkManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    ImageNetworkManager(QSslConfiguration trust, QList<CertificatePinCheck::HostPin> pins,
                        QObject* parent = nullptr);

    // True when `reply`'s peer may answer: its host has no pin, or its certificate matches it.
    bool peerAccepted(const QNetworkReply* reply) const;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    void checkPin(QNetworkReply* reply) const;

    QSslConfiguration trust_;
    QList<CertificatePinCheck::HostPin> pins_;
};

} // namespace tavelo
