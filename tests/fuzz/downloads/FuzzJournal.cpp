// The transfer journal kept beside the downloaded files, read as a restart reads it: every entry
// it keeps names a task, an address and a file, its size guard is a size or unknown, and the task
// writes back and reads again equal. A damaged journal must never stop the app.
#include "../catalogue/FuzzSupport.h"
#include "downloads/data/FileDownloadManager.h"

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<FileDownloadManager::JournalEntry> entries =
        FileDownloadManager::readJournal(fuzz::bytes(data, size));
    for (const FileDownloadManager::JournalEntry& entry : entries) {
        const DownloadTask& task = entry.task;
        fuzz::check(!task.taskId.isEmpty() && !task.url.isEmpty() && !task.filename.isEmpty(),
                    "a kept task names its id, address and file");
        fuzz::check(entry.validator.totalBytes >= -1, "a size or unknown");
        const std::optional<DownloadTask> back = DownloadTask::fromJson(task.toJson());
        fuzz::check(back && *back == task, "task reads back equal");
    }
    return 0;
}
