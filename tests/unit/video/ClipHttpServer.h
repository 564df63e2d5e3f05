#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace tavelo::test {

// Serves the files of one folder over HTTP/1.1 on loopback, with byte ranges, and remembers the
// headers of every request. Runs on the thread that made it: callers keep its event loop going.
class ClipHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
    };

    explicit ClipHttpServer(QString root, QObject* parent = nullptr);

    bool start();
    QUrl url(const QString& name) const;
    QList<Request> requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    void onConnection();
    void answer(class QTcpSocket* socket, const QByteArray& head);

    QString root_;
    QTcpServer server_;
    QList<Request> requests_;
};

} // namespace tavelo::test
