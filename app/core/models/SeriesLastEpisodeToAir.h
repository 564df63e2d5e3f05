/*
 * Carries one episode as plain public data, with defaults that stand until fromJson() fills them.
 * C++ sees each field, while QML gets just the id, name, air date and the two numbers that place
 * the episode.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// The latest aired episode of a series.
struct SeriesLastEpisodeToAir {
    Q_GADGET
    QML_VALUE_TYPE(seriesLastEpisodeToAir)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name READ nameText CONSTANT)
    Q_PROPERTY(int seasonNumber MEMBER seasonNumber CONSTANT)
    Q_PROPERTY(int episodeNumber MEMBER episodeNumber CONSTANT)
    Q_PROPERTY(QString airDate READ airDateText CONSTANT)

public:
    int id = 0;
    // Optional here, yet a plain string in QML, where nameText() supplies the empty text.
    std::optional<QString> name;
    QString overview;
    double voteAverage = 0.0;
    int voteCount = 0;
    std::optional<QString> airDate;
    int episodeNumber = 0;
    std::optional<QString> episodeType;
    std::optional<QString> productionCode;
    int runtime = 0;
    int seasonNumber = 0;
    // Has no QML property; it is there for C++ and for toJson().
    int showId = 0;
    std::optional<QString> stillPath;

    static SeriesLastEpisodeToAir fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;

private:
    QString nameText() const { return name.value_or(QString()); }
    QString airDateText() const { return airDate.value_or(QString()); }
};

} // namespace tavelo
