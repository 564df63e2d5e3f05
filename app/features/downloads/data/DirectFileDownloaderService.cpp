/*
 * Turns an address, title and quality into a DownloadTask and hands it to FileDownloadManager,
 * whose status and progress signals it passes on as its own. The request headers are prepared once
 * in the constructor that takes a manager and copied into each task. The other constructor takes
 * no manager, so the methods that use manager_ check it and otherwise return an empty result or do
 * nothing. The download key links the calls: it becomes the task's group, which
 * cancelTasksWithGroup() later takes.
 */
#include "downloads/data/DirectFileDownloaderService.h"

#include "config/AppConfig.h"
#include "downloads/data/FileDownloadManager.h"
#include "foundation/Logging.h"

#include <QRegularExpression>

namespace {
Q_LOGGING_CATEGORY(lcDirectDownloader, "tavelo.downloads.DirectDownloader")
} // namespace

namespace tavelo {

namespace {
const QString kDefaultWebOrigin = QStringLiteral("https://moviebox.example");
} // namespace

DirectFileDownloaderService::DirectFileDownloaderService(QObject* parent)
    : QObject(parent) {}

DirectFileDownloaderService::DirectFileDownloaderService(FileDownloadManager& manager,
                                                         const QString& webOrigin, QObject* parent)
    : QObject(parent)
    , manager_(&manager) {
    QString origin = webOrigin;
    // All trailing slashes go first because the two headers differ: for an origin given with two
    // slashes at the end, Referer ends in exactly one and Origin in none.
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    headers_.insert(QStringLiteral("User-Agent"), kUserAgent);
    headers_.insert(QStringLiteral("Referer"), origin + QLatin1Char('/'));
    headers_.insert(QStringLiteral("Origin"), origin);
    connect(manager_, &FileDownloadManager::statusChanged, this,
            [this](const DownloadTask& task, DownloadTaskStatus status) {
                Q_EMIT taskStatusChanged(task, status);
            });
    connect(manager_, &FileDownloadManager::progressChanged, this,
            &DirectFileDownloaderService::taskProgressChanged);
}

QString DirectFileDownloaderService::configuredWebOrigin() {
    // AppConfig is asked only once it is loaded; before that the built-in origin is used, so this
    // can be called at any point of start-up.
    QString origin = AppConfig::isLoaded() ? AppConfig::getOr(QStringLiteral("MOVIEBOX_WEB_ORIGIN"),
                                                              kDefaultWebOrigin)
                                           : kDefaultWebOrigin;
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return origin;
}

// Removes everything but ASCII letters, digits, underscores and white space, then turns each
// remaining white-space character into an underscore. "Show: Part 2" becomes "Show_Part_2", while
// "A - B" becomes "A__B", because the two spaces around the removed dash are replaced one by one.
QString DirectFileDownloaderService::safeTitle(const QString& title) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_\\s]+"));
    static const QRegularExpression space(QStringLiteral("\\s"));
    QString safe = title;
    safe.remove(unsafe);
    // Every white-space character, not only the space: tabs and line breaks are not allowed in
    // file names everywhere.
    safe.replace(space, QStringLiteral("_"));
    return safe;
}

// Builds the name from cleaned parts. The title is cleaned before it is cut, so what is left is
// plain ASCII and 150 characters take 150 bytes.
QString DirectFileDownloaderService::fileName(const QString& title, const QString& quality,
                                              const QString& extension,
                                              std::optional<int> seasonNumber,
                                              std::optional<int> episodeNumber) {
    static const QStringList kExtensions = {QStringLiteral("mp4"), QStringLiteral("mkv"),
                                            QStringLiteral("mov")};
    // An extension outside the list, or an empty one, becomes mp4, so no unchecked text from the
    // caller ends up after the dot.
    const QString ext = kExtensions.contains(extension) ? extension : QStringLiteral("mp4");
    const QString safeQuality = safeTitle(quality);
    // Titles are cut so that the name stays within the file system's 255 bytes.
    const QString safe = safeTitle(title).left(150);
    // Both numbers are needed for the episode form; with only one of them the name is built as for
    // a film.
    if (!seasonNumber || !episodeNumber)
        return safe + QLatin1Char('_') + safeQuality + QLatin1Char('.') + ext;
    // "Dark Sky", season 1, episode 2, "720p" and "mkv" give "Dark_Sky_S1E2_720p.mkv"; the numbers
    // are not padded. Cleaning has already removed any percent sign from the title, so the later
    // arg() calls cannot mistake part of it for a placeholder.
    return QStringLiteral("%1_S%2E%3_%4.%5")
        .arg(safe)
        .arg(*seasonNumber)
        .arg(*episodeNumber)
        .arg(safeQuality, ext);
}

// Returns the task as it was queued, or nothing when there is no manager, the manager refuses it,
// or a standard exception is thrown on the way.
std::optional<DownloadTask> DirectFileDownloaderService::enqueueDirectDownload(
    const QString& url, const QString& title, const QString& quality, const QString& extension,
    const QString& downloadKey, std::optional<int> seasonNumber, std::optional<int> episodeNumber,
    const QString& metaData) {
    try {
        DownloadTask task;
        // Derived from the key alone, so the same download key gives the same task id each time.
        task.taskId = QStringLiteral("file_") + downloadKey;
        task.url = url;
        task.filename = fileName(title, quality, extension, seasonNumber, episodeNumber);
        task.directory = kDirectory;
        // The bare key without the "file_" prefix; callers that cancel by group must pass it in
        // this form.
        task.group = downloadKey;
        task.displayName = title;
        task.metaData = metaData;
        task.headers = headers_;
        task.retries = kRetries;
        task.allowPause = true;
        if (!manager_ || !manager_->enqueue(task))
            return std::nullopt;
        qCInfo(lcDirectDownloader).noquote() << "Enqueued task:" << task.taskId;
        return task;
    } catch (const std::exception& e) {
        qCWarning(lcDirectDownloader).noquote() << "Failed to enqueue:" << e.what();
        return std::nullopt;
    }
}

void DirectFileDownloaderService::cancelTasksWithGroup(const QString& group) {
    if (manager_)
        manager_->cancelTasksWithGroup(group);
}

// An empty path means that there is no manager to ask.
QString DirectFileDownloaderService::filePath(const DownloadTask& task) const {
    return manager_ ? manager_->filePath(task) : QString();
}

QList<DownloadTask> DirectFileDownloaderService::restoreUnfinished() {
    return manager_ ? manager_->restoreUnfinished() : QList<DownloadTask>{};
}

} // namespace tavelo
