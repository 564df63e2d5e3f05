/*
 * Holds one series record and offers it in two forms: typed const accessors for C++ and constant
 * properties for QML. The data is gathered in a Fields aggregate, which the constructor moves into
 * f_, and there is no setter, so a change means building a new model. The accessors keep absent
 * values as std::optional, whereas the private text readers flatten absence to an empty string for
 * QML.
 */
#pragma once

#include "models/CastMember.h"
#include "models/MediaGenre.h"
#include "models/ProductionCountry.h"
#include "models/SeriesCreatedBy.h"
#include "models/SeriesLastEpisodeToAir.h"
#include "models/SeriesNetwork.h"
#include "models/SeriesProductionCompany.h"
#include "models/SeriesSeason.h"
#include "models/SeriesSpokenLanguage.h"
#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A series' full record, with its seasons and first fifteen cast members. Immutable.
class SeriesDetailsModel {
    // A gadget cannot emit signals, so the properties are CONSTANT rather than carrying a NOTIFY.
    // title and name share one reader and cannot differ.
    Q_GADGET
    QML_VALUE_TYPE(seriesDetailsModel)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString title READ nameText CONSTANT)
    Q_PROPERTY(QString name READ nameText CONSTANT)
    Q_PROPERTY(QString overview READ overview CONSTANT)
    Q_PROPERTY(QString tagline READ taglineText CONSTANT)
    Q_PROPERTY(QString firstAirDate READ firstAirDateText CONSTANT)
    Q_PROPERTY(QString year READ year CONSTANT)
    Q_PROPERTY(double voteAverage READ voteAverage CONSTANT)
    Q_PROPERTY(int voteCount READ voteCount CONSTANT)
    Q_PROPERTY(int numberOfSeasons READ numberOfSeasons CONSTANT)
    Q_PROPERTY(int numberOfEpisodes READ numberOfEpisodes CONSTANT)
    Q_PROPERTY(QString seasonsLabel READ seasonsLabel CONSTANT)
    Q_PROPERTY(QStringList genreNames READ genreNames CONSTANT)
    Q_PROPERTY(QString posterUrl READ posterUrl CONSTANT)
    Q_PROPERTY(QString backdropUrl READ backdropUrl CONSTANT)
    Q_PROPERTY(QVariantList seasons READ seasonList CONSTANT)
    Q_PROPERTY(QVariantList cast READ castList CONSTANT)

public:
    // Each member starts out empty, zero or false, so a caller can set by name just what it has.
    // An empty optional means the value is absent, which stays distinct from an empty string.
    struct Fields {
        bool adult = false;
        // A path, not an address; backdropUrl() builds the address from it.
        std::optional<QString> backdropPath;
        QList<SeriesCreatedBy> createdBy;
        QList<int> episodeRunTime;
        // Kept as text rather than as a date: "2019-04-14" gives the year "2019".
        std::optional<QString> firstAirDate;
        QList<SeriesGenre> genres;
        std::optional<QString> homepage;
        int id = 0;
        bool inProduction = false;
        QStringList languages;
        std::optional<QString> lastAirDate;
        // Can be empty, so test it before reading the episode.
        std::optional<SeriesLastEpisodeToAir> lastEpisodeToAir;
        std::optional<QString> name;
        QList<SeriesNetwork> networks;
        int numberOfEpisodes = 0;
        // Stored apart from the seasons list; the constructor does not compare it with
        // seasons.size().
        int numberOfSeasons = 0;
        QStringList originCountry;
        std::optional<QString> originalLanguage;
        std::optional<QString> originalName;
        QString overview;
        double popularity = 0.0;
        std::optional<QString> posterPath;
        QList<SeriesProductionCompany> productionCompanies;
        QList<SeriesProductionCountry> productionCountries;
        QList<SeriesSeason> seasons;
        QList<SeriesSpokenLanguage> spokenLanguages;
        std::optional<QString> status;
        std::optional<QString> tagline;
        std::optional<QString> type;
        double voteAverage = 0.0;
        int voteCount = 0;
        QList<SeriesCastMember> cast; // at most kMaxCast
    };

    // The constructor does not trim the list, so code that fills Fields itself has to keep to this
    // limit.
    static constexpr qsizetype kMaxCast = 15;

    // Gives id 0, zero counts, absent texts and empty lists.
    SeriesDetailsModel() = default;
    // Taken by value and moved: a caller that passes std::move(fields) copies no list, while one
    // that passes a named object keeps its own.
    explicit SeriesDetailsModel(Fields fields)
        : f_(std::move(fields)) {}

    // Reads the details answer (cast from "credits" → "cast"). Throws JsonReadError.
    static SeriesDetailsModel fromJson(const JsonReader& json);
    // The temporary reader lives until the return expression ends, long enough for the other
    // overload to read through its reference.
    static SeriesDetailsModel fromJson(const QJsonObject& json) {
        return fromJson(JsonReader(json));
    }
    // Every key in the fixed order, then "cast" as a top-level list (not read back from there).
    OrderedJsonObject toJson() const;

    // The reference points into this model and dies with it, so copy the value if it must outlast
    // a temporary model.
    const Fields& fields() const { return f_; }
    bool adult() const { return f_.adult; }
    // Returns the optional itself, so C++ code can tell a missing path from an empty one.
    const std::optional<QString>& backdropPath() const { return f_.backdropPath; }
    const QList<SeriesCreatedBy>& createdBy() const { return f_.createdBy; }
    const QList<int>& episodeRunTime() const { return f_.episodeRunTime; }
    const std::optional<QString>& firstAirDate() const { return f_.firstAirDate; }
    const QList<SeriesGenre>& genres() const { return f_.genres; }
    const std::optional<QString>& homepage() const { return f_.homepage; }
    int id() const { return f_.id; }
    bool inProduction() const { return f_.inProduction; }
    const QStringList& languages() const { return f_.languages; }
    const std::optional<QString>& lastAirDate() const { return f_.lastAirDate; }
    const std::optional<SeriesLastEpisodeToAir>& lastEpisodeToAir() const {
        return f_.lastEpisodeToAir;
    }
    const std::optional<QString>& name() const { return f_.name; }
    const QList<SeriesNetwork>& networks() const { return f_.networks; }
    int numberOfEpisodes() const { return f_.numberOfEpisodes; }
    int numberOfSeasons() const { return f_.numberOfSeasons; }
    const QStringList& originCountry() const { return f_.originCountry; }
    const std::optional<QString>& originalLanguage() const { return f_.originalLanguage; }
    const std::optional<QString>& originalName() const { return f_.originalName; }
    const QString& overview() const { return f_.overview; }
    double popularity() const { return f_.popularity; }
    const std::optional<QString>& posterPath() const { return f_.posterPath; }
    const QList<SeriesProductionCompany>& productionCompanies() const {
        return f_.productionCompanies;
    }
    const QList<SeriesProductionCountry>& productionCountries() const {
        return f_.productionCountries;
    }
    // The typed list for C++; the QML property of the same name goes through seasonList() instead.
    const QList<SeriesSeason>& seasons() const { return f_.seasons; }
    const QList<SeriesSpokenLanguage>& spokenLanguages() const { return f_.spokenLanguages; }
    const std::optional<QString>& status() const { return f_.status; }
    const std::optional<QString>& tagline() const { return f_.tagline; }
    const std::optional<QString>& type() const { return f_.type; }
    double voteAverage() const { return f_.voteAverage; }
    int voteCount() const { return f_.voteCount; }
    const QList<SeriesCastMember>& cast() const { return f_.cast; }

    QStringList genreNames() const;
    // "1 Season", else the count followed by " Seasons" ("0 Seasons").
    QString seasonsLabel() const;
    // Poster at w500 / backdrop at original size; "" without a path.
    QString posterUrl() const;
    QString backdropUrl() const;
    // The first four characters of firstAirDate, or "".
    QString year() const;

private:
    // A Qt property typed QString cannot carry "absent", so QML sees a missing name and an empty
    // one alike.
    QString nameText() const { return f_.name.value_or(QString()); }
    QString taglineText() const { return f_.tagline.value_or(QString()); }
    QString firstAirDateText() const { return f_.firstAirDate.value_or(QString()); }
    // Typed as QVariantList because QML turns that into a JavaScript array it can index and use as
    // a model.
    QVariantList seasonList() const;
    QVariantList castList() const;

    // The whole state of the model. Qt strings and lists are implicitly shared, so copying a model
    // does not duplicate their contents.
    Fields f_;
};

} // namespace tavelo

// Has to stand outside the namespace, with the qualified name, because the macro specialises a
// template of Qt's own.
Q_DECLARE_METATYPE(tavelo::SeriesDetailsModel)
