/*
 * Serves a seeded pseudo-random file over HTTP from a worker thread and cuts connections on
 * demand, so that a client's resuming can be tested. The constructor starts the thread and waits
 * until the server listens; every accepted socket then gets a Connection, which parses requests
 * and streams the body as the socket drains. Connections and the test's getters meet in one shared
 * State, whose mutex guards the request log, the drop count and the seed. The bytes depend only on
 * seed and position, so a test can compute what it should have received.
 */
#include "RangeFileServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace tavelo::test {

// Owned jointly by the server and its connections. The options are written before the thread
// starts and only read afterwards, which is why pump() reads them without the mutex.
struct RangeFileServer::State {
    Options options;
    mutable QMutex mutex;
    QList<Request> requests;
    // Counted over all connections, so maxDrops limits the whole server and not each connection.
    int drops = 0;
    quint64 seed = 1;
};

namespace {
constexpr qint64 kChunk = 256 * 1024;

// The SplitMix64 mixing step. Unsigned overflow wraps, and equal inputs give equal outputs, so any
// word of the file can be made without the ones before it.
quint64 splitmix(quint64 x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The quotes belong to the tag: seed 1 gives "v1" with its quotes, and If-Range must match it byte
// for byte.
QByteArray etagOf(quint64 seed) {
    return "\"v" + QByteArray::number(seed) + "\"";
}

// One connection: requests one after another, each answered with a streamed body.
class Connection : public QObject {
public:
    Connection(QTcpSocket* socket, std::shared_ptr<RangeFileServer::State> state)
        : QObject(socket)
        , socket_(socket)
        , state_(std::move(state)) {
        connect(socket_, &QTcpSocket::readyRead, this, [this] { onRead(); });
        // Each time queued bytes leave, pump() tops the queue up again; this is what keeps a long
        // body moving.
        connect(socket_, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        // The connection is the socket's child, so it goes with the socket.
        connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    }

private:
    void onRead() {
        buffer_ += socket_->readAll();
        // A head may arrive in pieces, so what is incomplete stays in the buffer. No head is taken
        // while a body is still being sent, or two replies would mix.
        while (remaining_ == 0) {
            const qsizetype end = buffer_.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer_.left(end);
            buffer_.remove(0, end + 4);
            answer(head);
        }
    }

    void answer(const QByteArray& head) {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray path = first.value(1);
        RangeFileServer::Request request;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "range")
                request.range = value;
            else if (name == "if-range")
                request.ifRange = value;
        }
        // Held from reading the seed to logging the request, so the ETag and the log entry belong
        // to the same state of the file.
        QMutexLocker lock(&state_->mutex);
        // The body keeps this seed to its end, even if a drop on another connection changes the
        // file meanwhile.
        seed_ = state_->seed;
        const qint64 size = state_->options.size;
        QByteArray reply;
        if (path == "/missing") {
            request.status = 404;
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        } else {
            qint64 start = 0;
            bool ranged = request.range.startsWith("bytes=");
            if (ranged && !request.ifRange.isEmpty() && request.ifRange != etagOf(seed_))
                ranged = false; // changed: the whole file
            // "bytes=1000-" gives 1000. Only the start is read; the reply runs to the last byte.
            if (ranged)
                start = request.range.mid(6, request.range.indexOf('-') - 6).toLongLong();
            // A client that already has all 1000 of 1000 bytes asks from 1000 and lands here;
            // remaining_ stays 0, so no body follows.
            if (ranged && start >= size) {
                request.status = 416;
                reply = "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" +
                        QByteArray::number(size) + "\r\nContent-Length: 0\r\n\r\n";
            } else {
                request.status = ranged ? 206 : 200;
                reply = ranged ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
                // With size 1000 and start 400 the length is 600 and the range 400-999/1000.
                reply +=
                    "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nETag: " + etagOf(seed_) +
                    "\r\nContent-Length: " + QByteArray::number(size - start) + "\r\n";
                if (ranged)
                    reply += "Content-Range: bytes " + QByteArray::number(start) + "-" +
                             QByteArray::number(size - 1) + "/" + QByteArray::number(size) + "\r\n";
                reply += "\r\n";
                position_ = start;
                remaining_ = size - start;
            }
        }
        state_->requests.append(request);
        // pump() may take this mutex itself, and it is not recursive.
        lock.unlock();
        socket_->write(reply);
        pump();
    }

    void pump() {
        // Stops queueing at 1 MiB, so a large file is not generated into memory ahead of a slow
        // client.
        while (remaining_ > 0 && socket_->bytesToWrite() < 4 * kChunk) {
            const RangeFileServer::Options& options = state_->options;
            if (options.dropEveryBytes > 0 && sentHere_ >= options.dropEveryBytes) {
                // Drop once everything sent so far has left, so the client has exactly that.
                if (socket_->bytesToWrite() > 0)
                    return;
                QMutexLocker lock(&state_->mutex);
                // Checked under the lock because other connections spend the same allowance. Once
                // it is used up, the body goes on normally.
                if (state_->drops < options.maxDrops) {
                    ++state_->drops;
                    // Seed 1 becomes 2, so a resume with the old ETag in If-Range gets the whole
                    // new file with status 200.
                    if (options.changeAfterFirstDrop && state_->drops == 1)
                        ++state_->seed;
                    lock.unlock();
                    remaining_ = 0;
                    socket_->abort();
                    return;
                }
            }
            qint64 length = std::min(kChunk, remaining_);
            // Cuts the write at the next drop point: with a limit of 300 KiB the writes are 256
            // and 44 KiB, and then the drop is due.
            if (options.dropEveryBytes > 0)
                length =
                    std::min(length, std::max<qint64>(1, options.dropEveryBytes -
                                                             sentHere_ % options.dropEveryBytes));
            socket_->write(RangeFileServer::content(seed_, position_, length));
            position_ += length;
            remaining_ -= length;
            sentHere_ += length;
        }
    }

    QTcpSocket* socket_;
    std::shared_ptr<RangeFileServer::State> state_;
    QByteArray buffer_;
    quint64 seed_ = 1;
    qint64 position_ = 0;
    qint64 remaining_ = 0;
    // Body bytes over the connection's whole life, not per reply.
    qint64 sentHere_ = 0;
};
} // namespace

QByteArray RangeFileServer::content(quint64 seed, qint64 offset, qint64 length) {
    QByteArray out(length, Qt::Uninitialized);
    qint64 i = 0;
    while (i < length) {
        const qint64 pos = offset + i;
        // Fixed byte order, so the file is the same on every host. Offset 5 and length 10 take
        // bytes 5 to 7 of word 0, then bytes 0 to 6 of word 1.
        const quint64 word = qToLittleEndian(splitmix(seed * 0x100000001B3ull + quint64(pos / 8)));
        const auto* bytes = reinterpret_cast<const char*>(&word);
        const qint64 from = pos % 8;
        const qint64 take = std::min<qint64>(8 - from, length - i);
        memcpy(out.data() + i, bytes + from, size_t(take));
        i += take;
    }
    return out;
}

QByteArray RangeFileServer::sha256(quint64 seed, qint64 size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashed in 4 MiB pieces to keep memory small; 10 MiB go as 4, 4 and 2.
    for (qint64 offset = 0; offset < size; offset += 4 * 1024 * 1024)
        hash.addData(content(seed, offset, std::min<qint64>(4 * 1024 * 1024, size - offset)));
    return hash.result().toHex();
}

// A file that can't be opened gives an empty result, which equals no real digest.
QByteArray RangeFileServer::fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

RangeFileServer::RangeFileServer(Options options)
    : state_(std::make_shared<State>()) {
    state_->options = options;
    state_->seed = options.seed;
    context_ = std::make_unique<QObject>();
    context_->moveToThread(&thread_);
    thread_.start();
    // Sockets must be used in the thread they live in, so the server is created there. The
    // blocking call also means port_ is set before the constructor returns.
    QMetaObject::invokeMethod(
        context_.get(),
        [this] {
            server_ = new QTcpServer();
            QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
                while (QTcpSocket* socket = server_->nextPendingConnection())
                    new Connection(socket, state_);
            });
            // With no port given the system picks a free one.
            server_->listen(QHostAddress::LocalHost);
            port_ = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

RangeFileServer::~RangeFileServer() {
    // Deleting the server in its own thread also deletes its sockets, which are its children, and
    // their connections. The thread must have finished before thread_ is destroyed.
    QMetaObject::invokeMethod(
        context_.get(), [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

QUrl RangeFileServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

QList<RangeFileServer::Request> RangeFileServer::requests() const {
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

int RangeFileServer::drops() const {
    QMutexLocker lock(&state_->mutex);
    return state_->drops;
}

// Differs from the seed in the options once a drop has changed the file; content() and sha256()
// need this one for the new file.
quint64 RangeFileServer::currentSeed() const {
    QMutexLocker lock(&state_->mutex);
    return state_->seed;
}

} // namespace tavelo::test
