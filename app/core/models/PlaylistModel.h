#pragma once

#include "models/MediaListModel.h"
#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One user folder of titles: its text identifier (the box key), its name, its icon and copies of
// the titles put into it, in the order they were added. Immutable.
class PlaylistModel {
    Q_GADGET
    QML_VALUE_TYPE(playlistModel)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount CONSTANT)
    // MediaListModel values, for QML.
    Q_PROPERTY(QVariantList mediaItems READ mediaItemValues CONSTANT)

public:
    static inline const QString kDefaultIcon = QStringLiteral("folder_rounded");

    PlaylistModel() = default;
    PlaylistModel(QString id, QString title, QString iconName, QList<MediaListModel> mediaItems)
        : id_(std::move(id))
        , title_(std::move(title))
        , iconName_(std::move(iconName))
        , mediaItems_(std::move(mediaItems)) {}

    // A missing or non-text `id` or `title` throws JsonReadError; a missing or null `iconName`
    // reads as "folder_rounded".
    static PlaylistModel fromJson(const JsonReader& json);
    static PlaylistModel fromJson(const QJsonObject& json) { return fromJson(JsonReader(json)); }
    // The stored form: id, title, iconName, mediaItems.
    OrderedJsonObject toJson() const;

    const QString& id() const { return id_; }
    const QString& title() const { return title_; }
    const QString& iconName() const { return iconName_; }
    const QList<MediaListModel>& mediaItems() const { return mediaItems_; }
    int itemCount() const { return int(mediaItems_.size()); }

    // Whether the folder holds a title with this identifier (of any type).
    Q_INVOKABLE bool containsMedia(int mediaId) const;

    friend bool operator==(const PlaylistModel&, const PlaylistModel&) = default;

private:
    QVariantList mediaItemValues() const;

    QString id_;
    QString title_;
    QString iconName_ = kDefaultIcon;
    QList<MediaListModel> mediaItems_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::PlaylistModel)
