#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One catalogue entry: a film or series in a row, grid or search result (a person in search
// results), and, with its watch-progress fields, the stored entry of the watch history, the
// watchlist and folders. Immutable; build it from JSON or from a Fields value.
class MediaListModel {
    Q_GADGET
    QML_VALUE_TYPE(mediaListModel)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString originalTitle READ originalTitleText CONSTANT)
    Q_PROPERTY(QString overview READ overview CONSTANT)
    Q_PROPERTY(QString mediaType READ mediaType CONSTANT)
    Q_PROPERTY(QString posterUrl READ posterUrlText CONSTANT)
    Q_PROPERTY(QString backdropUrl READ backdropUrlText CONSTANT)
    Q_PROPERTY(QString rating READ rating CONSTANT)
    Q_PROPERTY(double voteAverage READ voteAverage CONSTANT)
    Q_PROPERTY(QString year READ year CONSTANT)
    Q_PROPERTY(QString typeLabel READ typeLabel CONSTANT)
    Q_PROPERTY(QString releaseDate READ releaseDateText CONSTANT)
    Q_PROPERTY(QList<int> genreIds READ genreIds CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)
    Q_PROPERTY(qint64 lastPositionMs READ lastPositionMs CONSTANT)
    Q_PROPERTY(QVariant seasonNumber READ seasonNumberValue CONSTANT)
    Q_PROPERTY(QVariant episodeNumber READ episodeNumberValue CONSTANT)
    Q_PROPERTY(QDateTime lastWatchedAt READ lastWatchedAtValue CONSTANT)
    Q_PROPERTY(bool adult READ adult CONSTANT)

public:
    static inline const QString kMovie = QStringLiteral("movie");
    static inline const QString kTv = QStringLiteral("tv");
    static inline const QString kPerson = QStringLiteral("person");

    struct Fields {
        bool adult = false;
        std::optional<QString> backdropPath;
        int id = 0;
        std::optional<QString> title;
        std::optional<QString> originalLanguage;
        std::optional<QString> originalTitle;
        QString overview;
        std::optional<QString> posterPath;
        QString mediaType = kMovie;
        QList<int> genreIds;
        double popularity = 0.0;
        std::optional<QString> releaseDate;
        double voteAverage = 0.0;
        int voteCount = 0;
        // Watch progress: absent from catalogue answers, kept in stored entries.
        double progress = 0.0;
        qint64 lastPositionMs = 0;
        std::optional<int> seasonNumber;
        std::optional<int> episodeNumber;
        std::optional<QDateTime> lastWatchedAt;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    MediaListModel() = default;
    explicit MediaListModel(Fields fields)
        : f_(std::move(fields)) {}

    // Reads a catalogue entry or a stored entry; `defaultType` types entries without
    // "media_type" (series lists pass "tv"). Throws JsonReadError.
    static MediaListModel fromJson(const JsonReader& json, const QString& defaultType = kMovie);
    static MediaListModel fromJson(const QJsonObject& json, const QString& defaultType = kMovie) {
        return fromJson(JsonReader(json), defaultType);
    }
    // The stored form: every key, in the fixed order, nulls included.
    OrderedJsonObject toJson() const;

    // The record with the given values replaced.
    MediaListModel copyWith(std::optional<int> seasonNumber = std::nullopt,
                            std::optional<int> episodeNumber = std::nullopt,
                            std::optional<QDateTime> lastWatchedAt = std::nullopt,
                            std::optional<double> progress = std::nullopt) const;

    friend bool operator==(const MediaListModel& a, const MediaListModel& b) {
        return a.f_ == b.f_;
    }

    const Fields& fields() const { return f_; }
    bool adult() const { return f_.adult; }
    const std::optional<QString>& backdropPath() const { return f_.backdropPath; }
    int id() const { return f_.id; }
    const std::optional<QString>& title() const { return f_.title; }
    const std::optional<QString>& originalLanguage() const { return f_.originalLanguage; }
    const std::optional<QString>& originalTitle() const { return f_.originalTitle; }
    const QString& overview() const { return f_.overview; }
    const std::optional<QString>& posterPath() const { return f_.posterPath; }
    const QString& mediaType() const { return f_.mediaType; }
    const QList<int>& genreIds() const { return f_.genreIds; }
    double popularity() const { return f_.popularity; }
    const std::optional<QString>& releaseDate() const { return f_.releaseDate; }
    double voteAverage() const { return f_.voteAverage; }
    int voteCount() const { return f_.voteCount; }
    double progress() const { return f_.progress; }
    qint64 lastPositionMs() const { return f_.lastPositionMs; }
    std::optional<int> seasonNumber() const { return f_.seasonNumber; }
    std::optional<int> episodeNumber() const { return f_.episodeNumber; }
    const std::optional<QDateTime>& lastWatchedAt() const { return f_.lastWatchedAt; }

    // voteAverage with exactly one decimal: "7.3", "0.0".
    QString rating() const;
    // The first four characters of releaseDate, or "".
    QString year() const;
    // "TV Series" or "Movie".
    QString typeLabel() const;
    // Poster at w500 (posterPath itself when it is already a full address); nothing without one.
    std::optional<QString> posterUrl() const;
    // Backdrop at original size, by the same rule.
    std::optional<QString> backdropUrl() const;

private:
    QString titleText() const { return f_.title.value_or(QString()); }
    QString originalTitleText() const { return f_.originalTitle.value_or(QString()); }
    QString releaseDateText() const { return f_.releaseDate.value_or(QString()); }
    QString posterUrlText() const { return posterUrl().value_or(QString()); }
    QString backdropUrlText() const { return backdropUrl().value_or(QString()); }
    QVariant seasonNumberValue() const;
    QVariant episodeNumberValue() const;
    QDateTime lastWatchedAtValue() const { return f_.lastWatchedAt.value_or(QDateTime()); }

    Fields f_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::MediaListModel)
