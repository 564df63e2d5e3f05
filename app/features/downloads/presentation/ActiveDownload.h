#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tavelo {

// One running download, held only in memory (and in its task's metadata, so a transfer resumed
// after a restart shows again).
struct ActiveDownload {
    int id = 0;
    QString title;
    std::optional<QString> posterUrl;
    QString mediaType;
    QString quality;
    double progress = 0.0; // 0.0 to 1.0
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;

    ActiveDownload copyWith(double newProgress) const {
        ActiveDownload copy = *this;
        copy.progress = newProgress;
        return copy;
    }
    // "<title> (<quality>)", the notifications' text.
    QString notificationText() const;
    // For QML: the fields above plus `downloadKey` and `percent`.
    QVariantMap toVariantMap(const QString& downloadKey) const;
    QJsonObject toJson() const;
    // Nothing when `json` lacks an id or a title.
    static std::optional<ActiveDownload> fromJson(const QJsonObject& json);

    friend bool operator==(const ActiveDownload&, const ActiveDownload&) = default;
};

} // namespace tavelo
