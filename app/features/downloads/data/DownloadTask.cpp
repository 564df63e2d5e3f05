/*
 * Writes a transfer as JSON and rebuilds it from that form. Both directions use the same key
 * names, so a renamed key must change in both or its value is lost on reading. Reading refuses a
 * task without its three essential texts and gives the other fields defaults.
 */
#include "downloads/data/DownloadTask.h"

namespace tavelo {

QJsonObject DownloadTask::toJson() const {
    QJsonObject headerObject;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        headerObject.insert(it.key(), it.value());
    return QJsonObject{
        {QStringLiteral("taskId"), taskId},     {QStringLiteral("url"), url},
        {QStringLiteral("filename"), filename}, {QStringLiteral("directory"), directory},
        {QStringLiteral("group"), group},       {QStringLiteral("displayName"), displayName},
        {QStringLiteral("metaData"), metaData}, {QStringLiteral("headers"), headerObject},
        {QStringLiteral("retries"), retries},   {QStringLiteral("allowPause"), allowPause},
    };
}

std::optional<DownloadTask> DownloadTask::fromJson(const QJsonObject& json) {
    DownloadTask task;
    task.taskId = json.value(QStringLiteral("taskId")).toString();
    task.url = json.value(QStringLiteral("url")).toString();
    task.filename = json.value(QStringLiteral("filename")).toString();
    // toString gives an empty text for a missing or non-string value, so this one check covers
    // absent, mistyped and empty alike.
    if (task.taskId.isEmpty() || task.url.isEmpty() || task.filename.isEmpty())
        return std::nullopt;
    task.directory = json.value(QStringLiteral("directory")).toString(QStringLiteral("media"));
    task.group = json.value(QStringLiteral("group")).toString();
    task.displayName = json.value(QStringLiteral("displayName")).toString();
    task.metaData = json.value(QStringLiteral("metaData")).toString();
    const QJsonObject headerObject = json.value(QStringLiteral("headers")).toObject();
    for (auto it = headerObject.begin(); it != headerObject.end(); ++it)
        task.headers.insert(it.key(), it.value().toString());
    // A missing value, or one that is not a whole number, gives 5: the number 3 reads as 3, the
    // text "3" as 5.
    task.retries = json.value(QStringLiteral("retries")).toInt(5);
    task.allowPause = json.value(QStringLiteral("allowPause")).toBool(true);
    return task;
}

} // namespace tavelo
