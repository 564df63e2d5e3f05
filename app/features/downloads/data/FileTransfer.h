#pragma once

#include "downloads/data/DownloadTask.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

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
class FileTransfer : public QObject {
    Q_OBJECT
public:
    struct Settings {
        std::chrono::milliseconds retryDelay{2000};
        std::chrono::milliseconds progressInterval{250}; // at most one progress report per period
        std::chrono::milliseconds stallTimeout{30000};   // no byte for this long fails the attempt
        // Bytes free at a directory; negative when unknown.
        std::function<qint64(const QString&)> freeSpace;
        QSslConfiguration ssl;
    };

    FileTransfer(QNetworkAccessManager& network, DownloadTask task, QString finalPath,
                 TransferValidator validator, Settings settings, QObject* parent = nullptr);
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
    enum class HeaderOutcome { Continue, Restart, Done };
    void attempt();
    HeaderOutcome handleHeaders();
    void onReadyRead();
    void onFinished();
    void writeAvailable();
    void retryOrFail(const QString& reason);
    void restartFromZero(const QString& why);
    void completeFile();
    void finish(DownloadTaskStatus status, const QString& reason = {});
    void dropReply();
    void reportProgress(bool force);
    qint64 fileBytes() const { return offset_ + received_; }

    QNetworkAccessManager& network_;
    DownloadTask task_;
    QString finalPath_;
    TransferValidator validator_;
    Settings settings_;
    QFile file_;
    QByteArray chunk_; // the write buffer, reused
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply_;
    QTimer retryTimer_;
    QElapsedTimer sinceProgress_;
    qint64 offset_ = 0;   // bytes of the partial file this attempt continues from
    qint64 received_ = 0; // bytes written in this attempt
    int failuresLeft_ = 0;
    int restarts_ = 0;
    bool headersHandled_ = false;
    bool ended_ = false;
    double lastProgress_ = -1;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::TransferValidator)
