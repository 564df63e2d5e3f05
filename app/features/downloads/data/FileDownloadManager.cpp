/*
 * Keeps a list of download tasks, hands them to FileTransfer objects up to a concurrency limit and
 * mirrors the list in a JSON journal. New and restored tasks both enter through add(), and
 * startWaiting() fills free slots in insertion order. Transfers report back through signals keyed
 * by task id; onTransferStatus() updates the entry, rewrites the journal when a task ends and
 * queues the next round of starts. order_ and entries_ hold the same ids and must change together.
 */
#include "downloads/data/FileDownloadManager.h"

#include "foundation/Logging.h"
#include "network/TlsTrust.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QUrl>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcFileDownloadManager, "tavelo.downloads.FileDownloadManager")
} // namespace

namespace tavelo {

namespace {

QJsonObject validatorJson(const TransferValidator& v) {
    return QJsonObject{{QStringLiteral("etag"), QString::fromLatin1(v.etag)},
                       {QStringLiteral("lastModified"), QString::fromLatin1(v.lastModified)},
                       {QStringLiteral("totalBytes"), double(v.totalBytes)}};
}

TransferValidator validatorFrom(const QJsonObject& json) {
    TransferValidator v;
    v.etag = json.value(QStringLiteral("etag")).toString().toLatin1();
    v.lastModified = json.value(QStringLiteral("lastModified")).toString().toLatin1();
    // A size only when it is a whole number a file can have; the journal may be damaged.
    const double total = json.value(QStringLiteral("totalBytes")).toDouble(-1);
    // 2^63 is the first double past the qint64 range, and casting it would be undefined. A missing
    // value arrives as -1 and fails the first test; 1024 passes, 1024.5 does not.
    if (total >= 0 && total < 0x1p63 && total == std::floor(total))
        v.totalBytes = qint64(total);
    return v;
}

bool isEndStatus(DownloadTaskStatus status) {
    return status == DownloadTaskStatus::Complete || status == DownloadTaskStatus::Failed ||
           status == DownloadTaskStatus::NotFound || status == DownloadTaskStatus::Canceled;
}
} // namespace

FileDownloadManager::Options FileDownloadManager::appOptions(const QString& baseDirectory) {
    Options options;
    options.baseDirectory = baseDirectory;
    options.transfer.ssl = TlsTrust::configuration();
    // -1 stands for an unknown amount; the transfer then skips its storage check instead of
    // failing the task.
    options.transfer.freeSpace = [](const QString& directory) -> qint64 {
        const QStorageInfo storage(directory);
        return storage.isValid() ? storage.bytesAvailable() : -1;
    };
    return options;
}

FileDownloadManager::FileDownloadManager(Options options, QObject* parent)
    : QObject(parent)
    , options_(std::move(options)) {}

FileDownloadManager::~FileDownloadManager() = default;

// The limit counts UTF-8 bytes, not characters: 128 times "é" is 256 bytes and is refused.
// Backslash and colon are refused on all platforms because Windows gives them a meaning in paths.
bool FileDownloadManager::isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// QDir::filePath() returns an absolute argument unchanged, so the result stays below the base
// directory only because add() refuses directory names with separators.
QString FileDownloadManager::directoryPath(const DownloadTask& task) const {
    return QDir(options_.baseDirectory).filePath(task.directory);
}

QString FileDownloadManager::filePath(const DownloadTask& task) const {
    return QDir(directoryPath(task)).filePath(task.filename);
}

QString FileDownloadManager::journalPath() const {
    return QDir(QDir(options_.baseDirectory).filePath(QStringLiteral("media")))
        .filePath(kJournalName);
}

QList<DownloadTask> FileDownloadManager::tasks() const {
    QList<DownloadTask> out;
    for (const QString& id : order_)
        out.append(entries_.at(id).task);
    return out;
}

// A transfer waiting to retry still holds its slot, because the entry keeps the transfer object
// until it pauses or ends.
int FileDownloadManager::runningCount() const {
    int running = 0;
    for (const auto& [id, entry] : entries_)
        running += entry.transfer ? 1 : 0;
    return running;
}

bool FileDownloadManager::enqueue(const DownloadTask& task) {
    return add(task, {});
}

bool FileDownloadManager::add(const DownloadTask& task, const TransferValidator& validator) {
    const QUrl url(task.url);
    const bool safeDirectory = isPlainFileName(task.directory);
    if (task.taskId.isEmpty() || !isPlainFileName(task.filename) || !safeDirectory ||
        !url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        qCWarning(lcFileDownloadManager).noquote() << "Refused task:" << task.taskId;
        return false;
    }
    // With the same URL the stored task stays as it is, even if its other fields differ, and no
    // signal is sent.
    if (auto it = entries_.find(task.taskId); it != entries_.end()) {
        if (it->second.task.url == task.url)
            return true;
        // Another file under the same id: the old transfer goes without a report.
        if (it->second.transfer) {
            // Destroying the transfer joins its worker thread and closes the file, so the partial
            // file is no longer in use when it is removed.
            it->second.transfer.reset();
            QFile::remove(FileTransfer::partialPath(filePath(it->second.task)));
        }
        entries_.erase(it);
        order_.removeAll(task.taskId);
    }
    Entry entry;
    entry.task = task;
    entry.validator = validator;
    entries_.emplace(task.taskId, std::move(entry));
    order_.append(task.taskId);
    writeJournal();
    Q_EMIT statusChanged(task, DownloadTaskStatus::Enqueued, {});
    startWaiting();
    return true;
}

void FileDownloadManager::startWaiting() {
    // A start may end at once and change the list: walk a copy.
    const QList<QString> ids = order_;
    for (const QString& id : ids) {
        // Counted anew on each pass, since a started transfer takes its slot at once while one
        // that failed at once does not. With a limit of 3 and 2 running, one waiting task starts
        // and the next pass returns.
        if (runningCount() >= options_.maxConcurrent)
            return;
        auto it = entries_.find(id);
        if (it != entries_.end() && !it->second.transfer && !it->second.paused)
            startEntry(it->second);
    }
}

// The reference may dangle once start() runs, since a transfer that fails at once erases its entry
// through onTransferStatus(). So the lambdas capture a copy of the id, and start() comes last,
// after the connections that must hear its first signals.
void FileDownloadManager::startEntry(Entry& entry) {
    const QString taskId = entry.task.taskId;
    entry.transfer = std::make_unique<FileTransfer>(entry.task, filePath(entry.task),
                                                    entry.validator, options_.transfer);
    FileTransfer* transfer = entry.transfer.get();
    connect(transfer, &FileTransfer::statusChanged, this,
            [this, taskId](DownloadTaskStatus status, const QString& reason) {
                onTransferStatus(taskId, status, reason);
            });
    connect(transfer, &FileTransfer::progressChanged, this, [this, taskId](double progress) {
        if (auto it = entries_.find(taskId); it != entries_.end())
            Q_EMIT progressChanged(it->second.task, progress);
    });
    connect(transfer, &FileTransfer::validatorChanged, this,
            [this, taskId](const TransferValidator& validator) {
                if (auto it = entries_.find(taskId); it != entries_.end()) {
                    // Journaled as soon as the server's answer is accepted, so that a partial file
                    // left by a crash can still be continued.
                    it->second.validator = validator;
                    writeJournal();
                }
            });
    transfer->start();
}

void FileDownloadManager::onTransferStatus(const QString& taskId, DownloadTaskStatus status,
                                           const QString& reason) {
    auto it = entries_.find(taskId);
    if (it == entries_.end())
        return;
    const DownloadTask task = it->second.task;
    if (status == DownloadTaskStatus::Paused) {
        it->second.paused = true;
        // The transfer is inside its own signal: let it return first.
        it->second.transfer.release()->deleteLater();
    } else if (isEndStatus(status)) {
        if (it->second.transfer)
            it->second.transfer.release()->deleteLater();
        entries_.erase(it);
        order_.removeAll(taskId);
        writeJournal();
        if (status != DownloadTaskStatus::Complete && status != DownloadTaskStatus::Canceled)
            qCWarning(lcFileDownloadManager).noquote() << "Task" << taskId << "ended:" << reason;
    }
    Q_EMIT statusChanged(task, status, reason);
    // Queued so that listeners and the calling loop finish first. Otherwise cancelTasksWithGroup()
    // could free a slot and have it taken by a waiting task of the same group that it is about to
    // cancel.
    if (isEndStatus(status) || status == DownloadTaskStatus::Paused)
        QMetaObject::invokeMethod(this, &FileDownloadManager::startWaiting, Qt::QueuedConnection);
}

void FileDownloadManager::cancelTasksWithGroup(const QString& group) {
    const QList<QString> ids = order_;
    for (const QString& id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.task.group != group)
            continue;
        if (it->second.transfer) {
            it->second.transfer->cancel(); // reports Canceled and ends the entry
        } else {
            // A waiting or paused task has no transfer to report for it, so the same steps happen
            // here. Its partial file may remain from before a pause or restart.
            const DownloadTask task = it->second.task;
            QFile::remove(FileTransfer::partialPath(filePath(task)));
            entries_.erase(it);
            order_.removeAll(id);
            writeJournal();
            Q_EMIT statusChanged(task, DownloadTaskStatus::Canceled, {});
        }
    }
}

// Returns false for an unknown id, a task that does not allow pausing or one already paused. A
// running transfer reports Paused during the call, and onTransferStatus() then sets the flag and
// frees the slot.
bool FileDownloadManager::pause(const QString& taskId) {
    auto it = entries_.find(taskId);
    if (it == entries_.end() || !it->second.task.allowPause || it->second.paused)
        return false;
    if (it->second.transfer) {
        it->second.transfer->pause();
    } else {
        it->second.paused = true;
        Q_EMIT statusChanged(it->second.task, DownloadTaskStatus::Paused, {});
    }
    return true;
}

// The task kept its place in order_, so it goes ahead of tasks added later when a slot is free. A
// new transfer is built from the stored validator and picks up the partial file.
bool FileDownloadManager::resume(const QString& taskId) {
    auto it = entries_.find(taskId);
    if (it == entries_.end() || !it->second.paused)
        return false;
    it->second.paused = false;
    Q_EMIT statusChanged(it->second.task, DownloadTaskStatus::Enqueued, {});
    startWaiting();
    return true;
}

void FileDownloadManager::writeJournal() const {
    QJsonArray items;
    for (const QString& id : order_) {
        const Entry& entry = entries_.at(id);
        QJsonObject item = entry.task.toJson();
        item.insert(QStringLiteral("validator"), validatorJson(entry.validator));
        items.append(item);
    }
    const QString path = journalPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the journal only in commit(), so a failed
    // write leaves the previous journal in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(items).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qCWarning(lcFileDownloadManager).noquote() << "Cannot write the task journal:" << path;
}

QList<FileDownloadManager::JournalEntry> FileDownloadManager::readJournal(const QByteArray& text) {
    QList<JournalEntry> entries;
    for (const QJsonValue& value : QJsonDocument::fromJson(text).array()) {
        const QJsonObject item = value.toObject();
        std::optional<DownloadTask> task = DownloadTask::fromJson(item);
        if (task)
            entries.append({std::move(*task),
                            validatorFrom(item.value(QStringLiteral("validator")).toObject())});
    }
    return entries;
}

QList<DownloadTask> FileDownloadManager::restoreUnfinished() {
    QFile file(journalPath());
    QList<DownloadTask> restored;
    if (file.open(QIODevice::ReadOnly)) {
        // The whole journal is parsed before the first add(), because add() rewrites that file
        // from the current list.
        for (const JournalEntry& entry : readJournal(file.readAll())) {
            // A task enqueued before the restore wins over its journal entry, even when the URLs
            // differ.
            if (entries_.contains(entry.task.taskId))
                continue;
            if (add(entry.task, entry.validator))
                restored.append(entry.task);
        }
    }
    // Partial files no task continues only take space.
    QSet<QString> tracked;
    // Collected after the restore so that the partial files of resumed tasks count as tracked.
    for (const auto& [id, entry] : entries_)
        tracked.insert(
            QFileInfo(FileTransfer::partialPath(filePath(entry.task))).absoluteFilePath());
    // Looks only in media itself, not in directories below it. The Hidden flag brings in partial
    // files whose names start with a dot.
    QDirIterator partials(QDir(options_.baseDirectory).filePath(QStringLiteral("media")),
                          {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    while (partials.hasNext()) {
        const QString path = QFileInfo(partials.next()).absoluteFilePath();
        if (!tracked.contains(path)) {
            qCInfo(lcFileDownloadManager).noquote()
                << "Removing an untracked partial file:" << path;
            QFile::remove(path);
        }
    }
    writeJournal();
    if (!restored.isEmpty())
        qCInfo(lcFileDownloadManager).noquote()
            << "Resumed" << restored.size() << "unfinished tasks";
    return restored;
}

} // namespace tavelo
