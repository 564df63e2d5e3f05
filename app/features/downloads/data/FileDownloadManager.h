#pragma once

#include "downloads/data/DownloadTask.h"
#include "downloads/data/FileTransfer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace tavelo {

// The app's background download manager: runs whole-file tasks in this process, a few at a time,
// and reports every status change and (coalesced) progress on one stream of signals. Unfinished
// tasks are written to a journal beside their files, so after a restart restoreUnfinished()
// resumes them and deletes the partial files nobody tracks any more. File names are plain names
// inside the task's directory; anything else is refused.
class FileDownloadManager : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString baseDirectory; // the task directories live here (the documents directory)
        int maxConcurrent = 3;
        FileTransfer::Settings transfer;
    };

    // The task journal's file name inside "media".
    static inline const QString kJournalName = QStringLiteral(".transfers.json");

    // What the app runs with: tasks below `baseDirectory`, the trust every client of the app
    // shares (call it after the configuration is loaded) and the file system's free space.
    static Options appOptions(const QString& baseDirectory);

    explicit FileDownloadManager(Options options, QObject* parent = nullptr);
    // Stops every transfer and keeps the partial files and the journal for the next run.
    ~FileDownloadManager() override;

    // Accepts a task and starts it when a slot is free. Refused: an unsafe file name or
    // directory, or a URL that is not http(s). A task id already known with the same URL is left
    // running; with another URL the old transfer is replaced without a report.
    bool enqueue(const DownloadTask& task);
    // Cancels every task of `group`, removing their partial files; each reports Canceled.
    void cancelTasksWithGroup(const QString& group);
    bool pause(const QString& taskId);
    bool resume(const QString& taskId);
    // Resumes the journal's tasks (each reports Enqueued again) and deletes partial files that no
    // journal entry names. Returns the resumed tasks.
    QList<DownloadTask> restoreUnfinished();
    // One readable entry of the task journal: the task and what guards resuming its file.
    struct JournalEntry {
        DownloadTask task;
        TransferValidator validator;
    };
    // The journal's readable entries in order; anything else in `text` is skipped.
    static QList<JournalEntry> readJournal(const QByteArray& text);
    // The absolute path the finished file of `task` has.
    QString filePath(const DownloadTask& task) const;
    QList<DownloadTask> tasks() const;

    // A name that stays inside its directory: no separators, not "." or "..", no control
    // characters, at most 255 bytes.
    static bool isPlainFileName(const QString& name);

Q_SIGNALS:
    void statusChanged(const tavelo::DownloadTask& task, tavelo::DownloadTaskStatus status,
                       const QString& reason);
    void progressChanged(const tavelo::DownloadTask& task, double progress);

private:
    struct Entry {
        DownloadTask task;
        TransferValidator validator;
        std::unique_ptr<FileTransfer> transfer; // set while running
        bool paused = false;
    };
    bool add(const DownloadTask& task, const TransferValidator& validator);
    QString directoryPath(const DownloadTask& task) const;
    QString journalPath() const;
    void writeJournal() const;
    void startWaiting();
    void startEntry(Entry& entry);
    void onTransferStatus(const QString& taskId, DownloadTaskStatus status, const QString& reason);
    int runningCount() const;

    Options options_;
    // Insertion order decides who starts next.
    QList<QString> order_;
    std::map<QString, Entry> entries_;
};

} // namespace tavelo
