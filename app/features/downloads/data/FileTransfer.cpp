/*
 * Downloads one URL into a partial file and moves it to its final path when complete. attempt()
 * runs one request on a worker thread; there fetchInto() lets judge() decide on the response head,
 * writes the body and posts the outcome back. onAttemptEnded() then completes, retries, starts
 * over or fails. While a worker runs, file_ and chunk_ belong to it, and it must be joined before
 * other code touches them. run_ numbers the attempts so that late reports from a stopped one are
 * ignored.
 */
#include "downloads/data/FileTransfer.h"

#include "foundation/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QUrl>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {
Q_LOGGING_CATEGORY(lcFileTransfer, "tavelo.downloads.FileTransfer")
} // namespace

namespace tavelo {

namespace {
// What goes to the file per write: the pieces the network hands over are small, the file takes
// them in blocks of this size.
constexpr qint64 kWriteChunkBytes = 256 * 1024;
// A server that keeps answering with ranges that do not fit gets this many fresh starts.
constexpr int kMaxRestarts = 3;

// -1 means not given. A header that does not parse keeps start at -1, which matches no offset, so
// judge() starts over.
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

// Weak tags ("W/") only promise equivalent content, not equal bytes, so they cannot guard joining
// two parts of a file.
TransferValidator validatorOf(const HttpFileFetch::Head& head, qint64 total) {
    TransferValidator v;
    const QByteArray etag = head.header("etag");
    if (!etag.isEmpty() && !etag.startsWith("W/"))
        v.etag = etag;
    v.lastModified = head.header("last-modified");
    v.totalBytes = total;
    return v;
}

// Timeout, rate limit and server errors may pass with time; other error codes such as 403 would
// only repeat.
bool retryableStatus(int status) {
    return status == 408 || status == 429 || status >= 500;
}

// A header line that would end the line early could add headers of its own.
bool isSafeHeader(const QByteArray& text) {
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// A download is background work: on a busy machine the pages' frames come first.
void yieldToTheInterface() {
#if defined(Q_OS_LINUX)
    // Linux accepts a thread id here and changes that thread alone, so the interface thread keeps
    // its priority.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#elif defined(Q_OS_WIN)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#endif
}

QByteArray authoritiesPem(const QSslConfiguration& ssl) {
    QByteArray pem;
    if (ssl.isNull())
        return pem;
    for (const QSslCertificate& certificate : ssl.caCertificates())
        pem += certificate.toPem();
    return pem;
}
} // namespace

// authorities_ and file_ are built from the members settings_ and finalPath_, because the
// parameters have been moved from by then. Those two members must therefore be declared first.
FileTransfer::FileTransfer(DownloadTask task, QString finalPath, TransferValidator validator,
                           Settings settings, QObject* parent)
    : QObject(parent)
    , task_(std::move(task))
    , finalPath_(std::move(finalPath))
    , validator_(std::move(validator))
    , settings_(std::move(settings))
    , authorities_(authoritiesPem(settings_.ssl))
    , file_(partialPath(finalPath_)) {
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &FileTransfer::attempt);
    progressTimer_.setInterval(settings_.progressInterval);
    // The timer keeps the period; each tick reports.
    connect(&progressTimer_, &QTimer::timeout, this, &FileTransfer::reportProgress);
}

// The worker uses this object, so it has to be joined before the members go. The partial file
// stays on disk and no status is reported.
FileTransfer::~FileTransfer() {
    ended_ = true;
    stopAttempt();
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
    stopAttempt();
    file_.close();
    finish(DownloadTaskStatus::Paused);
}

void FileTransfer::cancel() {
    retryTimer_.stop();
    stopAttempt();
    file_.close();
    QFile::remove(file_.fileName());
    finish(DownloadTaskStatus::Canceled);
}

// Blocks until the worker has returned. The abort comes before the join so that the wait is short,
// and fetch_ is freed only after it because the worker holds a raw pointer to it. A result that
// run 4 had already queued is dropped, since run_ is 5 when it arrives. Calling this with no
// attempt running is fine.
void FileTransfer::stopAttempt() {
    ++run_; // whatever the attempt still reports is about a run that is over
    progressTimer_.stop();
    if (fetch_)
        fetch_->abort();
    if (fetchThread_.joinable())
        fetchThread_.join();
    fetch_.reset();
}

// The first end status wins. ended_ is set before the signal, so whatever a listener triggers
// already sees a transfer that is over.
void FileTransfer::finish(DownloadTaskStatus status, const QString& reason) {
    if (ended_)
        return;
    ended_ = true;
    Q_EMIT statusChanged(status, reason);
}

void FileTransfer::failAndRemove(DownloadTaskStatus status, const QString& reason) {
    file_.close();
    // A file that cannot be finished only takes space.
    QFile::remove(file_.fileName());
    finish(status, reason);
}

void FileTransfer::attempt() {
    if (ended_)
        return;
    stopAttempt();
    if (!QDir().mkpath(QFileInfo(finalPath_).absolutePath())) {
        finish(DownloadTaskStatus::Failed, QStringLiteral("Cannot create the download folder"));
        return;
    }
    // Unbuffered: the attempt writes in blocks of its own.
    if (!file_.isOpen() && !file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        finish(DownloadTaskStatus::Failed,
               QStringLiteral("Cannot open the download file: ") + file_.errorString());
        return;
    }
    // What is on disk sets the resume point: 600 bytes lead to "Range: bytes=600-". A file longer
    // than the known total cannot be the beginning of it and is emptied; one of exactly that
    // length is kept and settled by the 416 case in judge().
    qint64 offset = file_.size();
    // Without a validator a partial file cannot be trusted to match the server's.
    if (offset > 0 &&
        (validator_.isEmpty() || (validator_.totalBytes >= 0 && offset > validator_.totalBytes))) {
        file_.resize(0);
        offset = 0;
    }
    file_.seek(offset);
    bytes_.store(offset);

    HttpFileFetch::Request request;
    request.url = QUrl(task_.url).toEncoded();
    for (auto it = task_.headers.cbegin(); it != task_.headers.cend(); ++it) {
        const QByteArray line = it.key().toUtf8() + ": " + it.value().toUtf8();
        if (isSafeHeader(line))
            request.headers.append(line);
        else
            qCWarning(lcFileTransfer).noquote() << "Header left out:" << it.key();
    }
    // Byte offsets must be those of the file itself, never of a compressed body.
    request.headers.append("Accept-Encoding: identity");
    if (offset > 0) {
        // If-Range makes the server send the whole file with status 200 if it has changed, instead
        // of a range of different content. The ETag is preferred because Last-Modified only has a
        // resolution of one second.
        const QByteArray guard =
            validator_.etag.isEmpty() ? validator_.lastModified : validator_.etag;
        request.headers.append("Range: bytes=" + QByteArray::number(offset) + "-");
        if (isSafeHeader(guard))
            request.headers.append("If-Range: " + guard);
    }
    request.caPem = authorities_;
    request.stallTimeout = settings_.stallTimeout;

    // Read after stopAttempt() has raised it. The worker gets copies of this, the request and the
    // validator, so it does not read members that this thread may change meanwhile.
    const quint64 run = run_;
    fetch_ = std::make_unique<HttpFileFetch>();
    fetchThread_ =
        std::thread([this, fetch = fetch_.get(), request, offset, known = validator_, run] {
            yieldToTheInterface();
            const Outcome outcome = fetchInto(*fetch, request, offset, known, run);
            QMetaObject::invokeMethod(
                this, [this, run, outcome] { onAttemptEnded(run, outcome); }, Qt::QueuedConnection);
        });
    Q_EMIT statusChanged(DownloadTaskStatus::Running, {});
    reportProgress();
    progressTimer_.start();
}

FileTransfer::Judgement FileTransfer::judge(const HttpFileFetch::Head& head, qint64 offset,
                                            const TransferValidator& known) {
    const int status = head.status;
    if (status == 206) {
        const ContentRange range = parseContentRange(head.header("content-range"));
        const TransferValidator now = validatorOf(head, range.total);
        // Only values known on both sides prove a change by ETag or size: a missing ETag in the
        // answer is no change, while a total of 2000 against a known 1000 is. Last-Modified counts
        // only when no ETag was known, and there a missing one does count as a change.
        const bool changed =
            (!known.etag.isEmpty() && !now.etag.isEmpty() && now.etag != known.etag) ||
            (known.etag.isEmpty() && !known.lastModified.isEmpty() &&
             now.lastModified != known.lastModified) ||
            (known.totalBytes >= 0 && range.total >= 0 && range.total != known.totalBytes);
        if (range.start != offset || changed)
            return {Verdict::StartOver,
                    changed ? QStringLiteral("the file changed on the server")
                            : QStringLiteral("the server sent another range"),
                    {},
                    false};
        return {Verdict::Continue, {}, now, false};
    }
    if (status == 200) {
        // The server ignored the range or the file changed (If-Range): the body is all of it.
        bool lengthKnown = false;
        // Without a usable length the total becomes -1, and onAttemptEnded() then has only the
        // fetch error to tell a cut connection from a finished one.
        const qint64 length = head.header("content-length").toLongLong(&lengthKnown);
        return {Verdict::Continue, {}, validatorOf(head, lengthKnown ? length : -1), offset > 0};
    }
    // With 1000 of 1000 bytes on disk the request asks from 1000, past the last byte, so the
    // refusal means nothing is left to fetch. With 700 of 1000 it does not fit, and the file is
    // fetched anew.
    if (status == 416) {
        if (known.totalBytes >= 0 && offset == known.totalBytes)
            return {Verdict::Complete, {}, known, false};
        return {Verdict::StartOver, QStringLiteral("the server refused the range"), {}, false};
    }
    const QString reason = QStringLiteral("HTTP %1").arg(status);
    if (status == 404 || status == 410)
        return {Verdict::NotFound, reason, {}, false};
    return {
        retryableStatus(status) || status == 0 ? Verdict::Retry : Verdict::Fail, reason, {}, false};
}

FileTransfer::Outcome FileTransfer::fetchInto(HttpFileFetch& fetch,
                                              const HttpFileFetch::Request& request, qint64 offset,
                                              const TransferValidator& known, quint64 run) {
    Outcome outcome;
    qint64 start = offset;
    QString writeFailure;
    chunk_.clear();
    chunk_.reserve(kWriteChunkBytes);
    // Returns false from the first failed write on and writes nothing more. A short write counts
    // as a failure too.
    const auto flush = [&] {
        if (chunk_.isEmpty() || !writeFailure.isEmpty())
            return writeFailure.isEmpty();
        if (file_.write(chunk_) != chunk_.size()) {
            writeFailure =
                file_.error() == QFileDevice::ResourceError
                    ? QStringLiteral("Not enough storage space")
                    : QStringLiteral("Cannot write the download file: ") + file_.errorString();
            return false;
        }
        chunk_.clear();
        return true;
    };
    const HttpFileFetch::Result result = fetch.run(
        request,
        [&](const HttpFileFetch::Head& head) {
            Judgement judgement = judge(head, offset, known);
            if (judgement.verdict == Verdict::Continue && judgement.fromZero && start > 0) {
                qCInfo(lcFileTransfer).noquote() << "Starting over:" << task_.taskId;
                file_.resize(0);
                file_.seek(0);
                start = 0;
                bytes_.store(0);
            }
            const qint64 total = judgement.validator.totalBytes;
            // Checked after a possible reset to zero, so only missing bytes count: 300 of 1000 on
            // disk need 700 more, a fresh start needs 1000. A negative free amount means unknown
            // and lets the download go on.
            if (judgement.verdict == Verdict::Continue && total >= 0 && settings_.freeSpace) {
                const qint64 free = settings_.freeSpace(QFileInfo(finalPath_).absolutePath());
                if (free >= 0 && free < total - start)
                    judgement = {
                        Verdict::Fail, QStringLiteral("Not enough storage space"), {}, false};
            }
            // Stored before the callback refuses the body, so onAttemptEnded() acts on the verdict
            // and not on the error an aborted fetch may report.
            outcome.judgement = judgement;
            if (judgement.verdict != Verdict::Continue)
                return false;
            // Posted now and not with the outcome, so that the owner can save the validator while
            // the body is still arriving.
            QMetaObject::invokeMethod(
                this, [this, run, v = judgement.validator] { onHeadAccepted(run, v); },
                Qt::QueuedConnection);
            return true;
        },
        [&](const char* data, qint64 size) {
            chunk_.append(data, size);
            if (chunk_.size() >= kWriteChunkBytes && !flush())
                return false;
            // Includes bytes still waiting in chunk_, so the reported progress can run slightly
            // ahead of the file. Resuming goes by the file size instead.
            outcome.received += size;
            bytes_.store(start + outcome.received);
            return true;
        });
    // Writes the last, smaller block, also after a broken connection, so the next attempt can
    // continue behind it.
    flush();
    chunk_.clear();
    if (!writeFailure.isEmpty()) {
        qCWarning(lcFileTransfer).noquote() << writeFailure << task_.taskId;
        outcome.judgement = Judgement{Verdict::Fail, writeFailure, {}, false};
    }
    outcome.error = result.error;
    return outcome;
}

void FileTransfer::onHeadAccepted(quint64 run, const TransferValidator& validator) {
    if (run != run_ || ended_)
        return;
    validator_ = validator;
    Q_EMIT validatorChanged(validator_);
}

void FileTransfer::onAttemptEnded(quint64 run, const Outcome& outcome) {
    if (run != run_ || ended_)
        return;
    progressTimer_.stop();
    if (fetchThread_.joinable())
        fetchThread_.join();
    fetch_.reset();
    // The fetch ended before a response head came, for example because the connection failed.
    if (!outcome.judgement) {
        retryOrFail(outcome.error.isEmpty() ? QStringLiteral("No answer from the server")
                                            : outcome.error,
                    outcome.received);
        return;
    }
    const Judgement& judgement = *outcome.judgement;
    switch (judgement.verdict) {
    case Verdict::Continue:
        validator_ = judgement.validator;
        if (!outcome.error.isEmpty()) {
            retryOrFail(outcome.error, outcome.received);
        } else if (validator_.totalBytes >= 0 && file_.size() != validator_.totalBytes) {
            // Keeps what has arrived; the next attempt works out its offset from the file again.
            retryOrFail(QStringLiteral("The connection ended early"), outcome.received);
        } else {
            completeFile();
        }
        return;
    case Verdict::StartOver:
        restartFromZero(judgement.reason);
        return;
    case Verdict::Complete:
        completeFile();
        return;
    case Verdict::NotFound:
        failAndRemove(DownloadTaskStatus::NotFound, judgement.reason);
        return;
    case Verdict::Retry:
        retryOrFail(judgement.reason, outcome.received);
        return;
    case Verdict::Fail:
        failAndRemove(DownloadTaskStatus::Failed, judgement.reason);
        return;
    }
}

// Restarts have their own limit and use up no retries. The fourth one since start() fails the
// task, which stops a loop with a server whose ranges do not fit. With the validator cleared and
// the file empty, the next request carries no Range header.
void FileTransfer::restartFromZero(const QString& why) {
    file_.resize(0);
    validator_ = {};
    if (++restarts_ > kMaxRestarts) {
        failAndRemove(DownloadTaskStatus::Failed, QStringLiteral("Starting over failed: ") + why);
        return;
    }
    qCInfo(lcFileTransfer).noquote() << "Starting over:" << task_.taskId << "-" << why;
    attempt();
}

// The file is closed first because Windows does not rename an open one, and the old target is
// removed because QFile::rename() does not overwrite.
void FileTransfer::completeFile() {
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
    // Sent directly because reportProgress() stays silent when the size is unknown. It has to
    // precede Complete, after which the manager has dropped the entry and would no longer pass
    // progress on.
    lastProgress_ = -1;
    Q_EMIT progressChanged(1.0);
    finish(DownloadTaskStatus::Complete);
}

// An attempt that received body bytes refills the budget, so a long download on a poor connection
// can go on as long as it advances. With 3 retries and no bytes received, the fourth failure in a
// row ends the task.
void FileTransfer::retryOrFail(const QString& reason, qint64 received) {
    if (received > 0)
        failuresLeft_ = task_.retries;
    if (failuresLeft_ <= 0) {
        qCWarning(lcFileTransfer).noquote() << "Giving up:" << task_.taskId << "-" << reason;
        failAndRemove(DownloadTaskStatus::Failed, reason);
        return;
    }
    --failuresLeft_;
    qCInfo(lcFileTransfer).noquote() << "Retrying:" << task_.taskId << "-" << reason;
    Q_EMIT statusChanged(DownloadTaskStatus::WaitingToRetry, reason);
    retryTimer_.start(settings_.retryDelay);
}

// Silent while the size is unknown or zero, which also avoids dividing by zero. 250 of 1000 bytes
// give 0.25; the clamp covers a server that sends more than it announced, and an unchanged value
// is not repeated.
void FileTransfer::reportProgress() {
    const qint64 total = validator_.totalBytes;
    if (total <= 0)
        return;
    const double progress = std::clamp(double(bytes_.load()) / double(total), 0.0, 1.0);
    if (progress == lastProgress_)
        return;
    lastProgress_ = progress;
    Q_EMIT progressChanged(progress);
}

} // namespace tavelo
