/*
 * Gives download tests private boxes in a temporary folder and a downloader that needs no network.
 * The boxes open on construction and close on destruction, so they must outlive whatever reads
 * them. The fake downloader logs a request before it accepts or refuses it, and sends outcomes
 * through the service's own signals with only the group filled in.
 */
#include "DownloadsTestSupport.h"

#include "storage/Boxes.h"

#include <QDir>
#include <QFile>

namespace tavelo::test {

DownloadBoxes::DownloadBoxes() {
    Boxes::init(dir_.path());
}

// Runs before dir_ is destroyed, so the boxes are closed when their folder is removed.
DownloadBoxes::~DownloadBoxes() {
    Boxes::closeAll();
}

QString DownloadBoxes::makeFile(const QString& name, qint64 bytes) const {
    const QString path = QDir(dir_.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.resize(bytes); // sparse: the size is what counts
    return path;
}

std::optional<DownloadTask> FakeDownloader::enqueueDirectDownload(
    const QString& url, const QString& title, const QString& quality, const QString& extension,
    const QString& downloadKey, std::optional<int>, std::optional<int>, const QString& metaData) {
    enqueued.append({url, title, quality, extension, downloadKey, metaData});
    if (!accept)
        return std::nullopt;
    DownloadTask task;
    task.taskId = QStringLiteral("file_") + downloadKey;
    task.group = downloadKey;
    task.url = url;
    return task;
}

void FakeDownloader::cancelTasksWithGroup(const QString& group) {
    // Like the manager: only a group that still has a task reports.
    if (cancelledGroups.contains(group))
        return;
    // Recorded before reporting, so a listener that cancels again in response gets no second
    // report.
    cancelledGroups << group;
    report(group, DownloadTaskStatus::Canceled);
}

void FakeDownloader::report(const QString& group, DownloadTaskStatus status) {
    DownloadTask task;
    task.group = group;
    Q_EMIT taskStatusChanged(task, status);
}

void FakeDownloader::reportProgress(const QString& group, double progress) {
    DownloadTask task;
    task.group = group;
    Q_EMIT taskProgressChanged(task, progress);
}

} // namespace tavelo::test
