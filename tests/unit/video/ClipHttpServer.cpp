/*
 * Serves the files of one folder over HTTP or HTTPS on the loopback address, including single byte
 * ranges. Each connection is taken from the server's queue, its bytes are gathered until the
 * request head is complete, and one response is written before the connection closes. Every parsed
 * request is recorded before it is answered, failed ones included. start() must succeed before
 * url() is useful, since listening is what fixes the port.
 */
#include "ClipHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslServer>
#include <QTcpSocket>

namespace tavelo::test {

ClipHttpServer::ClipHttpServer(QString root, QObject* parent)
    : QObject(parent)
    , root_(std::move(root))
    , server_(std::make_unique<QTcpServer>()) {
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
            &ClipHttpServer::onConnection);
}

ClipHttpServer::ClipHttpServer(QString root, const QSslConfiguration& tls, QObject* parent)
    : QObject(parent)
    , root_(std::move(root))
    , secure_(true) {
    // Held under its own type until the TLS configuration is set, because `server_` only knows the
    // QTcpServer interface.
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    server_ = std::move(server);
    // Queued once the handshake is done; failed handshakes never show up here.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
            &ClipHttpServer::onConnection);
}

bool ClipHttpServer::start() {
    // Port 0 lets the system pick a free port, so several servers can run side by side. The result
    // is false if listening fails.
    return server_->listen(QHostAddress::LocalHost, 0);
}

QUrl ClipHttpServer::url(const QString& name) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/%3")
                    .arg(secure_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(server_->serverPort())
                    .arg(name));
}

void ClipHttpServer::onConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // Over TLS the request may have come with the handshake, before anyone listened.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void ClipHttpServer::read(QTcpSocket* socket) {
    // A request may arrive in pieces: keep what came until the blank line.
    const QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
    // The unfinished part is kept on the socket itself, so connections cannot mix their bytes.
    // Anything after the blank line is dropped: request bodies are not read.
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("pending", pending);
        return;
    }
    socket->setProperty("pending", QByteArray());
    answer(socket, pending.left(end));
}

void ClipHttpServer::answer(QTcpSocket* socket, const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request{requestLine.value(0), requestLine.value(1), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    requests_.append(request);

    auto reply = [socket](const QByteArray& status, const QByteArray& headers,
                          const QByteArray& body) {
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written; the disconnected signal then deletes
        // the socket.
        socket->disconnectFromHost();
    };

    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(request.path.mid(1)));
    const QFileInfo file(QDir(root_).filePath(name));
    // The name is percent-decoded first, so an encoded slash is refused too, and only files
    // directly in the folder are served.
    if (name.contains(QLatin1Char('/')) || !file.isFile()) {
        reply("404 Not Found", {}, "not found");
        return;
    }
    QFile input(file.filePath());
    input.open(QIODevice::ReadOnly);
    const QByteArray content = input.readAll();
    const qint64 size = content.size();
    const bool headOnly = request.method == "HEAD";

    // Accepts "bytes=200-" and "bytes=200-299". A suffix range, a list of ranges or no header does
    // not match and gets the full 200 answer.
    static const QRegularExpression rangePattern(QStringLiteral(R"(^bytes=(\d+)-(\d*)$)"));
    const auto range = rangePattern.match(QString::fromLatin1(request.headers.value("range")));
    if (!range.hasMatch()) {
        reply("200 OK", "Accept-Ranges: bytes\r\nContent-Type: video/x-matroska\r\n",
              headOnly ? QByteArray() : content);
        return;
    }
    const qint64 first = range.captured(1).toLongLong();
    // The end is inclusive and limited to the file. With 1000 bytes, "bytes=900-5000" becomes 900
    // to 999, which is 100 bytes.
    const qint64 last =
        range.captured(2).isEmpty() ? size - 1 : std::min(range.captured(2).toLongLong(), size - 1);
    // A start at or past the end gets 416, so an empty file refuses every range.
    if (first >= size || first > last) {
        reply("416 Range Not Satisfiable",
              "Content-Range: bytes */" + QByteArray::number(size) + "\r\n", {});
        return;
    }
    reply("206 Partial Content",
          "Accept-Ranges: bytes\r\nContent-Type: video/x-matroska\r\nContent-Range: bytes " +
              QByteArray::number(first) + "-" + QByteArray::number(last) + "/" +
              QByteArray::number(size) + "\r\n",
          headOnly ? QByteArray() : content.mid(first, last - first + 1));
}

} // namespace tavelo::test
