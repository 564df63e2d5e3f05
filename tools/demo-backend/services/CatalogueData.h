#pragma once

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace demo {

// What a generated image shows; its file name is what the catalogue's records carry.
struct CatalogueImage {
    enum class Kind { Poster, Backdrop, Profile, Still, Logo };
    Kind kind = Kind::Poster;
    QString title;    // large text
    QString subtitle; // small text under it
    int hue = 0;      // 0..359, the gradient's colour
};

struct CataloguePerson {
    int id = 0;
    QString name;
    int gender = 0;
    std::optional<QString> department; // absent for a few, as in the real answers
    QString biography;
    std::optional<QString> birthday;
    std::optional<QString> placeOfBirth;
    std::optional<QString> profilePath;
    double popularity = 0.0;
};

struct CatalogueCredit {
    int personId = 0;
    QString character;
    QString creditId;
    int order = 0;
    QString job; // crew only
};

struct CatalogueEpisode {
    int id = 0;
    int number = 0;
    int seasonNumber = 0;
    QString name;
    QString overview;
    QDate airDate;
    std::optional<int> runtime;
    std::optional<QString> stillPath;
    double voteAverage = 0.0;
    int voteCount = 0;
    QString episodeType;
    QString productionCode;
};

struct CatalogueSeason {
    int id = 0;
    int number = 0;
    QString name;
    QString overview;
    QString objectId; // the "_id" of season answers
    std::optional<QString> posterPath;
    double voteAverage = 0.0;
    QList<CatalogueEpisode> episodes;
    QDate airDate() const { return episodes.isEmpty() ? QDate() : episodes.first().airDate; }
};

struct CatalogueCompany {
    int id = 0;
    QString name;
    std::optional<QString> logoPath;
};

// A film or a series.
struct CatalogueTitle {
    bool series = false;
    int id = 0;
    QString title;
    QString originalTitle;
    QString language;
    QString country;
    QList<int> genreIds;
    QDate date; // release date of a film, first air date of a series
    QString overview;
    QString tagline;
    QString status;
    double popularity = 0.0;
    double voteAverage = 0.0;
    int voteCount = 0;
    std::optional<QString> posterPath;
    std::optional<QString> backdropPath;
    QList<int> companyIds;
    QList<CatalogueCredit> cast;
    QList<CatalogueCredit> crew;
    // Films.
    QList<int> releaseTypes;
    QList<int> providerIds; // watch providers in region IN
    int runtime = 0;
    qint64 budget = 0;
    qint64 revenue = 0;
    // Series.
    QList<int> networkIds;
    QList<CatalogueSeason> seasons;
    QList<CatalogueCredit> createdBy;
    QList<int> episodeRunTime;
    QString type;
};

struct CatalogueLanguage {
    QString iso;
    QString english;
    QString native;
};

// The demo catalogue: films, series, people, companies, networks and the images they name, all
// generated from data/catalogue/words.json with a fixed seed, so every start serves the same
// catalogue (release dates are placed relative to `today`, so some titles are always unreleased).
// Immutable once built; shared by every server thread.
class CatalogueData {
public:
    static std::shared_ptr<const CatalogueData> generate(const QJsonObject& words, QDate today);
    // generate() from the word lists in `directory` (words.json); throws std::runtime_error when
    // they are missing.
    static std::shared_ptr<const CatalogueData> load(const QString& directory, QDate today);

    QDate today() const { return today_; }
    const QList<CatalogueTitle>& movies() const { return movies_; }
    const QList<CatalogueTitle>& series() const { return series_; }
    const QList<CataloguePerson>& people() const { return people_; }

    const CatalogueTitle* movie(int id) const;
    const CatalogueTitle* show(int id) const;
    const CataloguePerson* person(int id) const;
    const CatalogueCompany* company(int id) const;
    QString networkName(int id) const;
    std::optional<QString> networkLogo(int id) const;
    const CatalogueImage* image(const QString& fileName) const;
    QString genreName(int id, bool series) const;
    const CatalogueLanguage& language(const QString& iso) const;

    // Credits of a person across films and series, in catalogue order.
    struct PersonCredit {
        const CatalogueTitle* title = nullptr;
        CatalogueCredit credit;
    };
    QList<PersonCredit> creditsOf(int personId) const;

private:
    CatalogueData() = default;

    QDate today_;
    QList<CatalogueTitle> movies_;
    QList<CatalogueTitle> series_;
    QList<CataloguePerson> people_;
    QList<CatalogueCompany> companies_;
    QHash<int, qsizetype> movieIndex_, seriesIndex_, personIndex_, companyIndex_;
    QHash<int, QString> networkNames_;
    QHash<int, QString> networkLogos_;
    QHash<QString, CatalogueImage> images_;
    QHash<int, QString> movieGenres_, tvGenres_;
    QList<CatalogueLanguage> languages_;
    QHash<int, QList<PersonCredit>> credits_;

    friend class CatalogueGenerator;
};

} // namespace demo
