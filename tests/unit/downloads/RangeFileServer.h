#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QUrl>
#include <memory>

class QTcpServer;

namespace tavelo::test {

// An HTTP/1.1 file server on loopback, in its own thread, for download tests. Serves one
// generated file (bytes derived from a seed, so any range can be made and checked) at any path
// with an ETag, ranges and If-Range. Fault switches: drop the connection after every
// `dropEveryBytes` of body (at most `maxDrops` times), and change the file (a new seed, so a new
// ETag) after the first drop. "/missing" answers 404.
class RangeFileServer {
public:
    struct Options {
        qint64 size = 0;
        qint64 dropEveryBytes = 0; // 0: never
        int maxDrops = 0;
        bool changeAfterFirstDrop = false;
        quint64 seed = 1;
    };
    struct Request {
        QByteArray range;
        QByteArray ifRange;
        int status = 0;
    };

    explicit RangeFileServer(Options options);
    ~RangeFileServer();

    QUrl url(const QString& path = QStringLiteral("/file.mp4")) const;
    QList<Request> requests() const;
    int drops() const;
    quint64 currentSeed() const;

    // The file's bytes for `seed`, from `offset`.
    static QByteArray content(quint64 seed, qint64 offset, qint64 length);
    // SHA-256 of the whole file for `seed`.
    static QByteArray sha256(quint64 seed, qint64 size);
    static QByteArray fileSha256(const QString& path);

    struct State; // shared with the server thread

private:
    std::shared_ptr<State> state_;
    QThread thread_;
    std::unique_ptr<QObject> context_; // lives in thread_
    QTcpServer* server_ = nullptr;     // lives in thread_
    quint16 port_ = 0;
};

} // namespace tavelo::test
