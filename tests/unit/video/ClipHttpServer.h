#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <memory>

namespace tavelo::test {

// Serves the files of one folder over HTTP/1.1 on loopback, with byte ranges, and remembers the
// headers of every request; over HTTPS when given a TLS configuration with a certificate. Runs on
// the thread that made it: callers keep its event loop going.
class ClipHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
    };

    explicit ClipHttpServer(QString root, QObject* parent = nullptr);
    ClipHttpServer(QString root, const QSslConfiguration& tls, QObject* parent = nullptr);

    bool start();
    QUrl url(const QString& name) const;
    QList<Request> requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    void onConnection();
    void read(class QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& head);

    QString root_;
    std::unique_ptr<QTcpServer> server_;
    bool secure_ = false;
    QList<Request> requests_;
};

} // namespace tavelo::test
