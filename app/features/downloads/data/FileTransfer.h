#pragma once

#include "downloads/data/DownloadTask.h"
#include "downloads/data/HttpFileFetch.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace tavelo {

// What a partly fetched file was fetched against, so a resumed request can tell a changed file
// from the same one. Kept by the manager across restarts.
struct TransferValidator {
    QByteArray etag;         // strong ETag only; weak ones cannot guard a range
    QByteArray lastModified; // used when there is no strong ETag
    qint64 totalBytes = -1;  // -1: unknown

    bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
    friend bool operator==(const TransferValidator&, const TransferValidator&) = default;
};

// One task's transfer: fetches the file into "<final>.part", resuming with a range request
// guarded by the validator (If-Range), and renames it to its final name only once every byte is
// there. A changed file (a 200 answer to a range request, another validator, a range that does
// not start where the partial file ends) starts over from byte 0. Network failures are retried
// after a delay; an attempt that received bytes restores the whole retry budget, so a long
// transfer over a flaky link keeps going as long as it advances.
//
// Each attempt runs on a thread of its own (HttpFileFetch); this object, its signals and its
// decisions stay on the thread that made it, which only hears of an attempt's head, its end and
// a progress tick per period.
class FileTransfer : public QObject {
    Q_OBJECT
public:
    struct Settings {
        std::chrono::milliseconds retryDelay{2000};
        std::chrono::milliseconds progressInterval{250}; // at most one progress report per period
        std::chrono::milliseconds stallTimeout{30000};   // no byte for this long fails the attempt
        // Bytes free at a directory; negative when unknown. Called on the attempt's thread.
        std::function<qint64(const QString&)> freeSpace;
        QSslConfiguration ssl; // its authorities, when it names any, are the ones trusted
    };

    FileTransfer(DownloadTask task, QString finalPath, TransferValidator validator,
                 Settings settings, QObject* parent = nullptr);
    // Stops quietly, keeping the partial file (as a crash would).
    ~FileTransfer() override;

    const DownloadTask& task() const { return task_; }
    const QString& finalPath() const { return finalPath_; }
    const TransferValidator& validator() const { return validator_; }
    static QString partialPath(const QString& finalPath) {
        return finalPath + QStringLiteral(".part");
    }

    void start();
    // Stops and keeps the partial file for a later start().
    void pause();
    // Stops and removes the partial file.
    void cancel();

Q_SIGNALS:
    // Complete, Failed, NotFound and Canceled end the transfer; `reason` explains a failure.
    void statusChanged(tavelo::DownloadTaskStatus status, const QString& reason);
    void progressChanged(double progress);
    void validatorChanged(const tavelo::TransferValidator& validator);

private:
    // What the head of an answer means for the partial file.
    enum class Verdict { Continue, StartOver, Complete, NotFound, Retry, Fail };
    struct Judgement {
        Verdict verdict = Verdict::Retry;
        QString reason;
        TransferValidator validator; // with Continue
        bool fromZero = false;       // with Continue: the body is the whole file
    };
    // What one attempt came to, told by its thread.
    struct Outcome {
        std::optional<Judgement> judgement; // empty: no answer came
        QString error;                      // the fetch's own failure, if any
        qint64 received = 0;                // bytes written by this attempt
    };
    static Judgement judge(const HttpFileFetch::Head& head, qint64 offset,
                           const TransferValidator& known);

    void attempt();
    // Runs on the attempt's thread; touches only the file, `bytes_` and the request it was given.
    Outcome fetchInto(HttpFileFetch& fetch, const HttpFileFetch::Request& request, qint64 offset,
                      const TransferValidator& known, quint64 run);
    void onAttemptEnded(quint64 run, const Outcome& outcome);
    void onHeadAccepted(quint64 run, const TransferValidator& validator);
    // Ends a running attempt and waits for its thread.
    void stopAttempt();
    void retryOrFail(const QString& reason, qint64 received);
    void restartFromZero(const QString& why);
    void completeFile();
    void failAndRemove(DownloadTaskStatus status, const QString& reason);
    void finish(DownloadTaskStatus status, const QString& reason = {});
    // At the start of an attempt and once per period of progressTimer_.
    void reportProgress();

    DownloadTask task_;
    QString finalPath_;
    TransferValidator validator_;
    Settings settings_;
    QByteArray authorities_; // PEM of the trusted authorities, empty for the system's
    QFile file_;             // the partial file; only the attempt's thread uses it while it runs
    QByteArray chunk_;       // the write buffer, reused
    std::atomic<qint64> bytes_{0}; // bytes in the partial file, written by the attempt's thread
    std::unique_ptr<HttpFileFetch> fetch_;
    std::thread fetchThread_;
    quint64 run_ = 0; // which attempt the attempt thread's reports must belong to
    QTimer retryTimer_;
    QTimer progressTimer_;
    int failuresLeft_ = 0;
    int restarts_ = 0;
    bool ended_ = false;
    double lastProgress_ = -1;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::TransferValidator)
