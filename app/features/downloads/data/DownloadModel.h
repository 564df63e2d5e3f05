#pragma once

#include "json/OrderedJsonObject.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One saved download, stored as a map in the plain `downloads_box` under its download key.
// Reading needs `id`, `title`, `filePath`, `mediaType`, `fileSize` and `downloadedAt` with the
// right types; the other keys may be missing. A wrong type or a missing required key throws
// JsonReadError.
struct DownloadModel {
    Q_GADGET
    QML_VALUE_TYPE(downloadModel)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString posterUrl READ posterUrlText CONSTANT)
    Q_PROPERTY(QString filePath MEMBER filePath CONSTANT)
    Q_PROPERTY(QString mediaType MEMBER mediaType CONSTANT)
    Q_PROPERTY(QString fileSize MEMBER fileSize CONSTANT)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(QVariant seasonNumber READ seasonValue CONSTANT)
    Q_PROPERTY(QVariant episodeNumber READ episodeValue CONSTANT)
    Q_PROPERTY(QString downloadKey READ downloadKey CONSTANT)

public:
    int id = 0;
    QString title; // an episode's already ends with " (S<season> E<episode>)"
    std::optional<QString> posterUrl;
    QString filePath;
    QString mediaType; // "movie" or "tv"
    QString fileSize;  // as shown: "700 MB", "1.4 GB"
    QString quality = QStringLiteral("Default");
    QDateTime downloadedAt; // local time
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;

    QString downloadKey() const;
    QString posterUrlText() const { return posterUrl.value_or(QString()); }
    QVariant seasonValue() const;
    QVariant episodeValue() const;

    static DownloadModel fromJson(const QJsonObject& json);
    // Every key, in the stored order; absent numbers and poster as null.
    OrderedJsonObject toJson() const;

    friend bool operator==(const DownloadModel&, const DownloadModel&) = default;
};

} // namespace tavelo
