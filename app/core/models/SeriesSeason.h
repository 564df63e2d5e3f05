/*
 * Describes one season as public data that fromJson() fills and QML reads through constant
 * properties. The poster path stays out of QML, which receives the finished address from
 * posterUrl().
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One season of a series details record.
struct SeriesSeason {
    Q_GADGET
    QML_VALUE_TYPE(seriesSeason)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString overview MEMBER overview CONSTANT)
    Q_PROPERTY(int seasonNumber MEMBER seasonNumber CONSTANT)
    Q_PROPERTY(int episodeCount MEMBER episodeCount CONSTANT)
    Q_PROPERTY(QString airDate READ airDateText CONSTANT)
    Q_PROPERTY(double voteAverage MEMBER voteAverage CONSTANT)
    Q_PROPERTY(QString posterUrl READ posterUrl CONSTANT)

public:
    // The order of these members is part of the contract: fromJson() initialises them by position,
    // so a new or moved member needs the same change there.
    std::optional<QString> airDate;
    int episodeCount = 0;
    // Differs from seasonNumber, which is what ApiConstants::tvSeasonDetails() takes.
    int id = 0;
    QString name;
    QString overview;
    std::optional<QString> posterPath;
    int seasonNumber = 0;
    double voteAverage = 0.0;

    // Poster at w500, or "" without a path.
    QString posterUrl() const;

    static SeriesSeason fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;

private:
    QString airDateText() const { return airDate.value_or(QString()); }
};

} // namespace tavelo
