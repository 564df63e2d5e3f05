#pragma once

#include "media_details/presentation/MediaDetailsState.h"
#include "models/MediaListModel.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// What a title page shows: the values of the entry it was opened with, replaced by the loaded
// record's wherever the record has one, plus the entry every action (play, watchlist, folders,
// downloads) uses. Recomputed from each controller state.
class MediaDetailsDisplay {
    Q_GADGET
    QML_VALUE_TYPE(mediaDetailsDisplay)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString posterUrl MEMBER posterUrl CONSTANT)
    Q_PROPERTY(QString backdropUrl MEMBER backdropUrl CONSTANT)
    Q_PROPERTY(QString ratingText MEMBER ratingText CONSTANT)
    Q_PROPERTY(QString year MEMBER year CONSTANT)
    Q_PROPERTY(QString runtimeText MEMBER runtimeText CONSTANT)
    Q_PROPERTY(QString synopsis MEMBER synopsis CONSTANT)
    Q_PROPERTY(QStringList genreNames MEMBER genreNames CONSTANT)
    Q_PROPERTY(bool showSkeleton MEMBER showSkeleton CONSTANT)
    Q_PROPERTY(bool isSeries MEMBER isSeries CONSTANT)
    Q_PROPERTY(QString typeLabel READ typeLabel CONSTANT)
    Q_PROPERTY(QVariantList seasons MEMBER seasons CONSTANT)
    Q_PROPERTY(QVariantList cast MEMBER cast CONSTANT)
    Q_PROPERTY(tavelo::MediaListModel playModel MEMBER playModel CONSTANT)
public:
    // The title the route shows for a page opened without an entry.
    static inline const QString kPlaceholderTitle = QStringLiteral("Loading...");

    QString title;
    QString posterUrl;
    QString backdropUrl;
    QString ratingText;
    QString year;
    QString runtimeText; // "2h 15m" for a film, "3 Seasons" for a series
    QString synopsis;
    QStringList genreNames;
    bool showSkeleton = false; // loading with no title to show yet
    bool isSeries = false;
    QVariantList seasons; // SeriesSeason values numbered above 0, record order
    QVariantList cast;    // CastMember values
    MediaListModel playModel;

    QString typeLabel() const {
        return isSeries ? QStringLiteral("TV Series") : QStringLiteral("Movie");
    }

    static MediaDetailsDisplay from(const MediaDetailsState& state, const MediaListModel& page);
    // True for the stand-in entry the route makes when none was handed over.
    static bool isPlaceholder(const MediaListModel& page);
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::MediaDetailsDisplay)
