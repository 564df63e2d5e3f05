#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QThread>

namespace {
Q_LOGGING_CATEGORY(lcSingleInstance, "tavelo.platform.SingleInstance")

constexpr char kActivate[] = "activate\n";
constexpr char kAccepted[] = "ok\n";
} // namespace

namespace tavelo {

SingleInstance::SingleInstance(QString dataDir, QObject* parent)
    : QObject(parent)
    , dataDir_(std::move(dataDir)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& dataDir) {
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(dataDir).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tavelo-") + QString::fromLatin1(digest.toHex().left(24));
}

SingleInstance::Role SingleInstance::claim(int answerMs) {
    QDir().mkpath(dataDir_);
    lock_ = std::make_unique<QLockFile>(dataDir_ + QStringLiteral("/instance.lock"));
    // Only a lock whose process has died is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return Role::Primary;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        // Not held by anyone, only unwritable: run, and let the store report the folder.
        qCWarning(lcSingleInstance) << "No instance lock in" << dataDir_ << "(error"
                                    << lock_->error() << "); later starts will not hand over";
        return Role::Primary;
    }
    const QString name = serverName(dataDir_);
    const QDeadlineTimer deadline(answerMs);
    // The holder may still be starting: try again until it answers or the time is up.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(kActivate);
            if (socket.waitForBytesWritten(1000)) {
                QByteArray answer;
                while (!answer.contains('\n') && socket.waitForReadyRead(1000))
                    answer += socket.readAll();
                if (answer == kAccepted) {
                    qCInfo(lcSingleInstance) << "Handed over to the running app";
                    return Role::HandedOver;
                }
            }
        }
        QThread::msleep(100);
    }
    qCWarning(lcSingleInstance) << "The running app did not answer on" << name;
    return Role::Unreachable;
}

void SingleInstance::listen() {
    const QString name = serverName(dataDir_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a process that died (its lock was stale) would refuse the name.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        qCWarning(lcSingleInstance) << "Later starts cannot hand over:" << server_->errorString();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    qCInfo(lcSingleInstance) << "Listening for later starts";
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One short line; anything longer is not from a start of this app.
            if (socket->bytesAvailable() > 64) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            if (socket->readLine() != kActivate) {
                socket->abort();
                return;
            }
            socket->write(kAccepted);
            socket->flush();
            qCInfo(lcSingleInstance) << "Another start handed over: raising the window";
            Q_EMIT activationRequested();
        });
    }
}

} // namespace tavelo
