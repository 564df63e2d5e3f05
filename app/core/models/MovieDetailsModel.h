/*
 * Holds one film as a value that both C++ and QML can read. A model comes from fromJson or from a
 * caller who fills a Fields record and passes it to the constructor; after that the class offers
 * const readers and no setters. C++ callers get the stored values, with optionals where a text may
 * be absent. QML goes through the properties, which turn an absent title, tagline or release date
 * into "" and add derived texts such as the year and the image addresses. toJson turns the record
 * back into JSON.
 */
#pragma once

#include "models/CastMember.h"
#include "models/MediaGenre.h"
#include "models/MovieProductionCompany.h"
#include "models/MovieSpokenLanguage.h"
#include "models/ProductionCountry.h"
#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A film's full record, with its first fifteen cast members. Immutable.
class MovieDetailsModel {
    // A gadget has properties but no signals, so QML cannot be told of a change. That is why the
    // properties are CONSTANT: new data has to arrive as a whole new model.
    Q_GADGET
    QML_VALUE_TYPE(movieDetailsModel)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString overview READ overview CONSTANT)
    Q_PROPERTY(QString tagline READ taglineText CONSTANT)
    Q_PROPERTY(QString releaseDate READ releaseDateText CONSTANT)
    Q_PROPERTY(QString year READ year CONSTANT)
    Q_PROPERTY(double voteAverage READ voteAverage CONSTANT)
    Q_PROPERTY(int voteCount READ voteCount CONSTANT)
    Q_PROPERTY(int runtime READ runtime CONSTANT)
    Q_PROPERTY(QString formattedRuntime READ formattedRuntime CONSTANT)
    Q_PROPERTY(QStringList genreNames READ genreNames CONSTANT)
    Q_PROPERTY(QString posterUrl READ posterUrl CONSTANT)
    Q_PROPERTY(QString backdropUrl READ backdropUrl CONSTANT)
    Q_PROPERTY(QVariantList cast READ castList CONSTANT)

public:
    // The defaults describe an empty film: id 0, zero counts, empty lists and absent optionals. A
    // caller can therefore set just the fields it knows.
    struct Fields {
        bool adult = false;
        std::optional<QString> backdropPath;
        // Budget and revenue need 64 bits: an amount of 2,900,000,000 is above the int limit of
        // 2,147,483,647.
        qint64 budget = 0;
        QList<MovieGenre> genres;
        std::optional<QString> homepage;
        int id = 0;
        std::optional<QString> imdbId;
        QStringList originCountry;
        std::optional<QString> originalLanguage;
        std::optional<QString> originalTitle;
        // A plain text, unlike tagline or title, so a film without an overview looks the same as
        // one whose overview is empty.
        QString overview;
        double popularity = 0.0;
        std::optional<QString> posterPath;
        QList<MovieProductionCompany> productionCompanies;
        QList<MovieProductionCountry> productionCountries;
        std::optional<QString> releaseDate;
        qint64 revenue = 0;
        int runtime = 0; // minutes
        QList<MovieSpokenLanguage> spokenLanguages;
        std::optional<QString> status;
        std::optional<QString> tagline;
        std::optional<QString> title;
        bool video = false;
        double voteAverage = 0.0;
        int voteCount = 0;
        QList<MovieCastMember> cast; // at most kMaxCast
    };

    static constexpr qsizetype kMaxCast = 15;

    MovieDetailsModel() = default;
    // Stores the record as given. The kMaxCast limit is not applied here, so code that fills
    // Fields by hand must shorten the cast itself.
    explicit MovieDetailsModel(Fields fields)
        : f_(std::move(fields)) {}

    // Reads the details answer (cast from "credits" → "cast"). Throws JsonReadError.
    static MovieDetailsModel fromJson(const JsonReader& json);
    // Wraps the object in a reader and passes it on, so both overloads share one way of reading.
    static MovieDetailsModel fromJson(const QJsonObject& json) {
        return fromJson(JsonReader(json));
    }
    // Every key in the fixed order, then "cast" as a top-level list (not read back from there).
    OrderedJsonObject toJson() const;

    // The references returned here and below point into this model and last no longer than it
    // does. Copy the value when the model is a temporary.
    const Fields& fields() const { return f_; }
    bool adult() const { return f_.adult; }
    const std::optional<QString>& backdropPath() const { return f_.backdropPath; }
    qint64 budget() const { return f_.budget; }
    const QList<MovieGenre>& genres() const { return f_.genres; }
    const std::optional<QString>& homepage() const { return f_.homepage; }
    int id() const { return f_.id; }
    const std::optional<QString>& imdbId() const { return f_.imdbId; }
    const QStringList& originCountry() const { return f_.originCountry; }
    const std::optional<QString>& originalLanguage() const { return f_.originalLanguage; }
    const std::optional<QString>& originalTitle() const { return f_.originalTitle; }
    const QString& overview() const { return f_.overview; }
    double popularity() const { return f_.popularity; }
    const std::optional<QString>& posterPath() const { return f_.posterPath; }
    const QList<MovieProductionCompany>& productionCompanies() const {
        return f_.productionCompanies;
    }
    const QList<MovieProductionCountry>& productionCountries() const {
        return f_.productionCountries;
    }
    const std::optional<QString>& releaseDate() const { return f_.releaseDate; }
    qint64 revenue() const { return f_.revenue; }
    int runtime() const { return f_.runtime; }
    const QList<MovieSpokenLanguage>& spokenLanguages() const { return f_.spokenLanguages; }
    const std::optional<QString>& status() const { return f_.status; }
    const std::optional<QString>& tagline() const { return f_.tagline; }
    const std::optional<QString>& title() const { return f_.title; }
    bool video() const { return f_.video; }
    double voteAverage() const { return f_.voteAverage; }
    int voteCount() const { return f_.voteCount; }
    const QList<MovieCastMember>& cast() const { return f_.cast; }

    QStringList genreNames() const;
    // "2h 5m", "2h", "45m"; "" below one minute.
    QString formattedRuntime() const;
    // Poster at w500 / backdrop at original size; "" without a path.
    QString posterUrl() const;
    QString backdropUrl() const;
    // The first four characters of releaseDate, or "".
    QString year() const;

private:
    // These three readers serve the QML properties, whose type is QString and cannot express
    // "absent". QML sees "" both for a missing text and for an empty one; C++ code that must tell
    // them apart uses title(), tagline() or releaseDate().
    QString titleText() const { return f_.title.value_or(QString()); }
    QString taglineText() const { return f_.tagline.value_or(QString()); }
    QString releaseDateText() const { return f_.releaseDate.value_or(QString()); }
    // Backs the cast property, which needs a QVariantList; C++ callers use cast() and keep the
    // typed list.
    QVariantList castList() const;

    Fields f_;
};

} // namespace tavelo

// Stands outside the namespace with the full type name because the macro specialises a template of
// Qt's global namespace.
Q_DECLARE_METATYPE(tavelo::MovieDetailsModel)
