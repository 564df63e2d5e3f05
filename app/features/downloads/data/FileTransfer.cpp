#include "downloads/data/FileTransfer.h"

#include "foundation/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcFileTransfer, "tavelo.downloads.FileTransfer")
} // namespace

namespace tavelo {

namespace {
constexpr qint64 kReadBufferBytes = 8 * 1024 * 1024;
// What goes to the file per write: one buffer for the whole transfer, small enough to stay in the
// processor's cache between the read and the write, instead of a new buffer the size of the read
// buffer for every read.
constexpr qint64 kWriteChunkBytes = 256 * 1024;
// A server that keeps answering with ranges that do not fit gets this many fresh starts.
constexpr int kMaxRestarts = 3;

void deleteReply(QNetworkReply* reply) {
    if (!reply)
        return;
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->abort();
    reply->deleteLater();
}

struct ContentRange {
    qint64 start = -1;
    qint64 total = -1;
};

// "bytes 100-199/1000" (the total may be "*").
ContentRange parseContentRange(const QByteArray& header) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+|\*)\s*$)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return {};
    ContentRange range;
    range.start = match.captured(1).toLongLong();
    if (match.captured(3) != QLatin1String("*"))
        range.total = match.captured(3).toLongLong();
    return range;
}

TransferValidator validatorOf(const QNetworkReply& reply, qint64 total) {
    TransferValidator v;
    const QByteArray etag = reply.rawHeader("ETag").trimmed();
    if (!etag.isEmpty() && !etag.startsWith("W/"))
        v.etag = etag;
    v.lastModified = reply.rawHeader("Last-Modified").trimmed();
    v.totalBytes = total;
    return v;
}

bool retryableStatus(int status) {
    return status == 408 || status == 429 || status >= 500;
}
} // namespace

FileTransfer::FileTransfer(QNetworkAccessManager& network, DownloadTask task, QString finalPath,
                           TransferValidator validator, Settings settings, QObject* parent)
    : QObject(parent)
    , network_(network)
    , task_(std::move(task))
    , finalPath_(std::move(finalPath))
    , validator_(std::move(validator))
    , settings_(std::move(settings))
    , file_(partialPath(finalPath_))
    , reply_(nullptr, &deleteReply) {
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &FileTransfer::attempt);
}

FileTransfer::~FileTransfer() {
    ended_ = true;
    reply_.reset();
    file_.close();
}

void FileTransfer::start() {
    ended_ = false;
    failuresLeft_ = task_.retries;
    restarts_ = 0;
    attempt();
}

void FileTransfer::pause() {
    retryTimer_.stop();
    dropReply();
    file_.close();
    finish(DownloadTaskStatus::Paused);
}

void FileTransfer::cancel() {
    retryTimer_.stop();
    dropReply();
    file_.close();
    QFile::remove(file_.fileName());
    finish(DownloadTaskStatus::Canceled);
}

void FileTransfer::dropReply() {
    reply_.reset();
}

void FileTransfer::finish(DownloadTaskStatus status, const QString& reason) {
    if (ended_)
        return;
    ended_ = true;
    Q_EMIT statusChanged(status, reason);
}

void FileTransfer::attempt() {
    if (ended_)
        return;
    dropReply();
    headersHandled_ = false;
    received_ = 0;
    if (!QDir().mkpath(QFileInfo(finalPath_).absolutePath())) {
        finish(DownloadTaskStatus::Failed, QStringLiteral("Cannot create the download folder"));
        return;
    }
    if (!file_.isOpen() && !file_.open(QIODevice::ReadWrite)) {
        finish(DownloadTaskStatus::Failed,
               QStringLiteral("Cannot open the download file: ") + file_.errorString());
        return;
    }
    offset_ = file_.size();
    // Without a validator a partial file cannot be trusted to match the server's.
    if (offset_ > 0 &&
        (validator_.isEmpty() || (validator_.totalBytes >= 0 && offset_ > validator_.totalBytes))) {
        file_.resize(0);
        offset_ = 0;
    }
    file_.seek(offset_);

    QNetworkRequest request{QUrl(task_.url)};
    for (auto it = task_.headers.cbegin(); it != task_.headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // Byte offsets must be those of the file itself, never of a compressed body.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(int(settings_.stallTimeout.count()));
    if (!settings_.ssl.isNull())
        request.setSslConfiguration(settings_.ssl);
    if (offset_ > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(offset_) + "-");
        request.setRawHeader("If-Range",
                             validator_.etag.isEmpty() ? validator_.lastModified : validator_.etag);
    }
    reply_.reset(network_.get(request));
    reply_->setReadBufferSize(kReadBufferBytes);
    connect(reply_.get(), &QNetworkReply::readyRead, this, &FileTransfer::onReadyRead);
    connect(reply_.get(), &QNetworkReply::finished, this, &FileTransfer::onFinished);
    Q_EMIT statusChanged(DownloadTaskStatus::Running, {});
    reportProgress(true);
}

FileTransfer::HeaderOutcome FileTransfer::handleHeaders() {
    headersHandled_ = true;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qint64 total = -1;
    if (status == 206) {
        const ContentRange range = parseContentRange(reply_->rawHeader("Content-Range"));
        const TransferValidator now = validatorOf(*reply_, range.total);
        const bool changed =
            (!validator_.etag.isEmpty() && !now.etag.isEmpty() && now.etag != validator_.etag) ||
            (validator_.etag.isEmpty() && !validator_.lastModified.isEmpty() &&
             now.lastModified != validator_.lastModified) ||
            (validator_.totalBytes >= 0 && range.total >= 0 &&
             range.total != validator_.totalBytes);
        if (range.start != offset_ || changed) {
            restartFromZero(changed ? QStringLiteral("the file changed on the server")
                                    : QStringLiteral("the server sent another range"));
            return HeaderOutcome::Restart;
        }
        total = range.total;
        validator_ = now;
    } else if (status == 200) {
        if (offset_ > 0) {
            // The server ignored the range or the file changed (If-Range): start over.
            qCInfo(lcFileTransfer).noquote() << "Starting over:" << task_.taskId;
            file_.resize(0);
            file_.seek(0);
            offset_ = 0;
        }
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        total = length.isValid() ? length.toLongLong() : -1;
        validator_ = validatorOf(*reply_, total);
    } else if (status == 416) {
        if (validator_.totalBytes >= 0 && offset_ == validator_.totalBytes) {
            completeFile();
            return HeaderOutcome::Done;
        }
        restartFromZero(QStringLiteral("the server refused the range"));
        return HeaderOutcome::Restart;
    } else if (status == 404 || status == 410) {
        dropReply();
        file_.close();
        QFile::remove(file_.fileName());
        finish(DownloadTaskStatus::NotFound, QStringLiteral("HTTP %1").arg(status));
        return HeaderOutcome::Done;
    } else if (status != 0) {
        const QString reason = QStringLiteral("HTTP %1").arg(status);
        dropReply();
        if (retryableStatus(status)) {
            retryOrFail(reason);
        } else {
            file_.close();
            QFile::remove(file_.fileName());
            finish(DownloadTaskStatus::Failed, reason);
        }
        return HeaderOutcome::Done;
    }
    Q_EMIT validatorChanged(validator_);

    if (total >= 0 && settings_.freeSpace) {
        const qint64 free = settings_.freeSpace(QFileInfo(finalPath_).absolutePath());
        if (free >= 0 && free < total - offset_) {
            dropReply();
            file_.close();
            QFile::remove(file_.fileName());
            finish(DownloadTaskStatus::Failed, QStringLiteral("Not enough storage space"));
            return HeaderOutcome::Done;
        }
    }
    return HeaderOutcome::Continue;
}

void FileTransfer::restartFromZero(const QString& why) {
    dropReply();
    file_.resize(0);
    offset_ = 0;
    validator_ = {};
    if (++restarts_ > kMaxRestarts) {
        file_.close();
        QFile::remove(file_.fileName());
        finish(DownloadTaskStatus::Failed, QStringLiteral("Starting over failed: ") + why);
        return;
    }
    qCInfo(lcFileTransfer).noquote() << "Starting over:" << task_.taskId << "-" << why;
    // Queued: this runs inside the reply's own signal.
    QMetaObject::invokeMethod(this, &FileTransfer::attempt, Qt::QueuedConnection);
}

void FileTransfer::onReadyRead() {
    if (ended_ || !reply_)
        return;
    if (!headersHandled_ && handleHeaders() != HeaderOutcome::Continue)
        return;
    writeAvailable();
}

void FileTransfer::writeAvailable() {
    if (chunk_.size() != kWriteChunkBytes)
        chunk_.resize(kWriteChunkBytes);
    while (reply_ && reply_->bytesAvailable() > 0) {
        const qint64 got = reply_->read(chunk_.data(), chunk_.size());
        if (got <= 0)
            break;
        if (file_.write(chunk_.constData(), got) != got) {
            const bool full = file_.error() == QFileDevice::ResourceError;
            const QString reason =
                full ? QStringLiteral("Not enough storage space")
                     : QStringLiteral("Cannot write the download file: ") + file_.errorString();
            qCWarning(lcFileTransfer).noquote() << reason << task_.taskId;
            dropReply();
            file_.close();
            // A file that cannot be finished only takes space.
            QFile::remove(file_.fileName());
            finish(DownloadTaskStatus::Failed, reason);
            return;
        }
        received_ += got;
    }
    reportProgress(false);
}

void FileTransfer::onFinished() {
    if (ended_ || !reply_)
        return;
    const QNetworkReply::NetworkError error = reply_->error();
    if (!headersHandled_ && reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        if (handleHeaders() != HeaderOutcome::Continue)
            return;
    }
    writeAvailable();
    if (ended_)
        return;
    if (error != QNetworkReply::NoError) {
        const QString reason = reply_->errorString();
        dropReply();
        retryOrFail(reason);
        return;
    }
    dropReply();
    if (!file_.flush()) {
        retryOrFail(QStringLiteral("Cannot write the download file"));
        return;
    }
    if (validator_.totalBytes >= 0 && file_.size() != validator_.totalBytes) {
        retryOrFail(QStringLiteral("The connection ended early"));
        return;
    }
    completeFile();
}

void FileTransfer::completeFile() {
    dropReply();
    file_.close();
    // Same name as an older download: the new file replaces it.
    if (QFile::exists(finalPath_) && !QFile::remove(finalPath_)) {
        finish(DownloadTaskStatus::Failed, QStringLiteral("Cannot replace ") + finalPath_);
        return;
    }
    if (!QFile::rename(file_.fileName(), finalPath_)) {
        finish(DownloadTaskStatus::Failed, QStringLiteral("Cannot move the finished file"));
        return;
    }
    lastProgress_ = -1;
    Q_EMIT progressChanged(1.0);
    finish(DownloadTaskStatus::Complete);
}

void FileTransfer::retryOrFail(const QString& reason) {
    if (received_ > 0)
        failuresLeft_ = task_.retries;
    if (failuresLeft_ <= 0) {
        qCWarning(lcFileTransfer).noquote() << "Giving up:" << task_.taskId << "-" << reason;
        file_.close();
        QFile::remove(file_.fileName());
        finish(DownloadTaskStatus::Failed, reason);
        return;
    }
    --failuresLeft_;
    qCInfo(lcFileTransfer).noquote() << "Retrying:" << task_.taskId << "-" << reason;
    Q_EMIT statusChanged(DownloadTaskStatus::WaitingToRetry, reason);
    retryTimer_.start(settings_.retryDelay);
}

void FileTransfer::reportProgress(bool force) {
    const qint64 total = validator_.totalBytes;
    if (total <= 0)
        return;
    if (!force && sinceProgress_.isValid() &&
        sinceProgress_.elapsed() < settings_.progressInterval.count())
        return;
    const double progress = std::clamp(double(fileBytes()) / double(total), 0.0, 1.0);
    if (progress == lastProgress_)
        return;
    sinceProgress_.restart();
    lastProgress_ = progress;
    Q_EMIT progressChanged(progress);
}

} // namespace tavelo
