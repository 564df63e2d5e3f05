/*
 * Invents a film and series catalogue from word lists and answers lookups in it by id or image
 * name. load() reads words.json and generate() runs CatalogueGenerator once over a new
 * CatalogueData, which is then shared as const. Companies, networks and people come before the
 * titles that pick from them, and credits are indexed last because they point into the finished
 * title lists. One random sequence feeds it all, so adding, dropping or moving a draw changes
 * everything generated after it. Release dates are laid out around the given day.
 */
#include "CatalogueData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace demo {

namespace {

// splitmix64: small, fast, and the same sequence on every platform and standard library.
class Random {
public:
    // The seed is the whole starting state, so equal seeds give equal sequences.
    explicit Random(quint64 seed)
        : state_(seed) {}
    // The state moves on by an odd constant, so it passes through all 2^64 values before it
    // repeats; the shifts and multiplications then scatter neighbouring states into unrelated
    // results.
    quint64 next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // lo..hi inclusive.
    int range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }
    // The top 53 bits are what a double holds exactly. Divided by 2^53 they give a fraction from 0
    // up to but not including 1.
    double real(double lo, double hi) {
        return lo + (hi - lo) * double(next() >> 11) / double(1ULL << 53);
    }
    // Takes one draw whatever p is; 0.0 is never true and 1.0 is true each time.
    bool chance(double p) { return real(0.0, 1.0) < p; }
    // The list must not be empty, since its size is the divisor. The result refers into the list
    // and is valid as long as the list is unchanged.
    template <typename T> const T& pick(const QList<T>& items) {
        return items[qsizetype(next() % quint64(items.size()))];
    }
    // An index drawn by weight.
    qsizetype weighted(const QList<int>& weights) {
        // With weights 5, 3 and 2 the roll is 1 to 10. A roll of 6 becomes 1 after the first
        // weight and -2 after the second, so index 1 is returned; rolls 1 to 5 give index 0, and 9
        // and 10 give index 2. The total must be at least 1.
        int total = 0;
        for (int w : weights)
            total += w;
        int roll = range(1, total);
        for (qsizetype i = 0; i < weights.size(); ++i) {
            roll -= weights[i];
            if (roll <= 0)
                return i;
        }
        // The roll is at most the total, so the loop has returned by now; this line gives the
        // function a value on every path.
        return weights.size() - 1;
    }

private:
    quint64 state_;
};

// A missing key or a value that is not an array gives an empty list, and an entry that is not a
// string becomes an empty one.
QStringList strings(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue item : value.toArray())
        out.append(item.toString());
    return out;
}

// For 7.12345 and 3 decimals, 7123.45 is rounded to 7123 and divided back to 7.123. Halves round
// away from zero.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString dateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// A TMDB-like image file name: 27 base-62 characters from a hash of what it shows.
QString imageFileName(const QString& seed, const char* extension) {
    static constexpr char kAlphabet[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QByteArray digest = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256);
    QString name = QStringLiteral("/");
    // Uses 27 of the hash's 32 bytes. The cast to quint8 matters because a plain char can be
    // negative and would index before the alphabet; byte 255 gives 255 % 62 = 7, the character
    // '7'.
    for (int i = 0; i < 27; ++i)
        name += QLatin1Char(kAlphabet[quint8(digest[i]) % 62]);
    return name + QLatin1String(extension);
}

// The first 24 of 40 hex digits. The same seed gives the same id, so ids do not use up random
// draws.
QString hexId(const QString& seed) {
    return QString::fromLatin1(
        QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

// Replaces {key} for each pair in turn. The caller computes all the values beforehand, so a title
// pattern without {A} still uses up the draw for an adjective. The test for a brace skips the
// search once no placeholder is left.
QString fill(QString text, std::initializer_list<std::pair<QLatin1StringView, QString>> values) {
    for (const auto& [key, value] : values) {
        if (text.contains(u'{'))
            text.replace(u'{' + key + u'}', value);
    }
    return text;
}

} // namespace

// Builds one catalogue from the word lists. Every random choice comes from one seeded sequence,
// in a fixed order, so the catalogue is the same on every start.
class CatalogueGenerator {
public:
    // Copies the word lists out of the JSON and fills the genre and language tables of the
    // catalogue directly. The lists that pick() draws from must each have at least one entry. The
    // JSON object is kept by reference, as later steps read more keys from it.
    CatalogueGenerator(CatalogueData& data, const QJsonObject& words)
        : d_(data)
        , w_(words)
        , random_(0x7A7E10CA7A106ULL) {
        const QJsonObject syllables = w_.value(QStringLiteral("syllables")).toObject();
        start_ = strings(syllables.value(QStringLiteral("start")));
        middle_ = strings(syllables.value(QStringLiteral("middle")));
        end_ = strings(syllables.value(QStringLiteral("end")));
        surnameEnds_ = strings(w_.value(QStringLiteral("surnameEnds")));
        adjectives_ = strings(w_.value(QStringLiteral("adjectives")));
        nouns_ = strings(w_.value(QStringLiteral("nouns")));
        places_ = strings(w_.value(QStringLiteral("places")));
        titlePatterns_ = strings(w_.value(QStringLiteral("titlePatterns")));
        roman_ = strings(w_.value(QStringLiteral("roman")));
        roles_ = strings(w_.value(QStringLiteral("roles")));
        incitings_ = strings(w_.value(QStringLiteral("incitings")));
        consequences_ = strings(w_.value(QStringLiteral("consequences")));
        overviewTemplates_ = strings(w_.value(QStringLiteral("overviewTemplates")));
        taglines_ = strings(w_.value(QStringLiteral("taglines")));
        characterPatterns_ = strings(w_.value(QStringLiteral("characterPatterns")));
        regions_ = strings(w_.value(QStringLiteral("regions")));
        for (const QJsonValue g : w_.value(QStringLiteral("movieGenres")).toArray())
            d_.movieGenres_.insert(g[QStringLiteral("id")].toInt(),
                                   g[QStringLiteral("name")].toString());
        for (const QJsonValue g : w_.value(QStringLiteral("tvGenres")).toArray())
            d_.tvGenres_.insert(g[QStringLiteral("id")].toInt(),
                                g[QStringLiteral("name")].toString());
        // Languages, their weights and their countries are appended together, so one drawn index
        // is good for all three lists. A language without a weight counts as 1.
        for (const QJsonValue l : w_.value(QStringLiteral("languages")).toArray()) {
            d_.languages_.append({l[QStringLiteral("iso")].toString(),
                                  l[QStringLiteral("english")].toString(),
                                  l[QStringLiteral("native")].toString()});
            languageWeights_.append(l[QStringLiteral("weight")].toInt(1));
            languageCountries_.append(l[QStringLiteral("country")].toString(QStringLiteral("IN")));
        }
    }

    // The order is fixed: titles draw from companies, networks and people, and the credit index
    // needs title lists that no longer grow. The numbers here apply when the word file gives no
    // count.
    void run() {
        const QJsonObject counts = w_.value(QStringLiteral("counts")).toObject();
        makeCompaniesAndNetworks();
        makePeople(counts.value(QStringLiteral("people")).toInt(120));
        makeMovies(counts.value(QStringLiteral("movies")).toInt(110));
        makeSeries(counts.value(QStringLiteral("series")).toInt(70));
        indexCredits();
    }

private:
    // An invented word: "Kavira", "Ilushan".
    QString word() {
        QString w = random_.pick(start_);
        if (random_.chance(0.55))
            w += random_.pick(middle_);
        return w + random_.pick(end_);
    }
    // Repeats until a word is new, so the syllables must allow more words than there are companies
    // and networks. Titles use word() directly and may reuse such a name.
    QString uniqueWord() {
        for (;;) {
            const QString w = word();
            if (!usedWords_.contains(w)) {
                usedWords_.insert(w);
                return w;
            }
        }
    }
    QString firstName() { return random_.pick(start_) + random_.pick(end_); }
    QString surname() {
        return random_.pick(start_) + random_.pick(middle_) + random_.pick(surnameEnds_);
    }

    // Records what an image shows under a file name derived from the seed, and returns that name
    // with its leading slash. The same seed gives the same name and overwrites the entry, so
    // callers put the kind and the id in it, as in "movie:300011:poster". The last value is a
    // number from 0 to 359 taken from the seed.
    QString registerImage(CatalogueImage::Kind kind, const QString& seed, const QString& title,
                          const QString& subtitle) {
        const QString file =
            imageFileName(seed, kind == CatalogueImage::Kind::Logo ? ".png" : ".jpg");
        d_.images_.insert(file, {kind, title, subtitle, int(qHash(seed) % 360)});
        return file;
    }

    // Films and series share the set of used titles, so no title occurs twice in the catalogue.
    // The patterns and words must allow for more titles than are asked for.
    QString titleText() {
        for (;;) {
            const QString text = fill(random_.pick(titlePatterns_),
                                      {{QLatin1StringView("W"), word()},
                                       {QLatin1StringView("A"), random_.pick(adjectives_)},
                                       {QLatin1StringView("N"), random_.pick(nouns_)},
                                       {QLatin1StringView("R"), random_.pick(roman_)}});
            if (!usedTitles_.contains(text)) {
                usedTitles_.insert(text);
                return text;
            }
        }
    }

    QString overview(const QString& hero) {
        const QString role = random_.pick(roles_);
        QString role2 = random_.pick(roles_);
        // Ends once a different role comes up, so the list needs at least two distinct roles.
        while (role2 == role)
            role2 = random_.pick(roles_);
        const QString text =
            fill(random_.pick(overviewTemplates_),
                 {{QLatin1StringView("hero"), hero},
                  {QLatin1StringView("heroShort"), hero.section(u' ', 0, 0)},
                  {QLatin1StringView("role"), role},
                  {QLatin1StringView("role2"), role2},
                  {QLatin1StringView("place"), random_.pick(places_)},
                  {QLatin1StringView("inciting"), random_.pick(incitings_)},
                  {QLatin1StringView("consequence"), random_.pick(consequences_)}});
        // "a archivist" -> "an archivist"
        static const QRegularExpression article(QStringLiteral("\\b([Aa]) (?=[aeiouAEIOU])"));
        // The pattern looks ahead at the vowel without consuming it, so just the article and its
        // space are replaced, and \1 keeps the article's case.
        return QString(text).replace(article, QStringLiteral("\\1n "));
    }

    QString character() {
        return fill(random_.pick(characterPatterns_),
                    {{QLatin1StringView("F"), firstName()}, {QLatin1StringView("S"), surname()}});
    }

    // Both end dates can come up. The first must not be later than the second, or the range handed
    // to the generator would be empty.
    QDate dateBetween(const QDate& from, const QDate& to) {
        return from.addDays(random_.range(0, int(from.daysTo(to))));
    }

    // Appends the ids to the caller's list and returns the weights in the same order, so an index
    // from weighted() picks the matching id. The caller's list should start empty to keep the two
    // in step.
    QList<int> weightsOf(const char* key, QList<int>* ids) {
        QList<int> weights;
        for (const QJsonValue item : w_.value(QLatin1String(key)).toArray()) {
            ids->append(item[QStringLiteral("id")].toInt());
            weights.append(item[QStringLiteral("weight")].toInt(1));
        }
        return weights;
    }

    void makeCompaniesAndNetworks() {
        const QStringList suffixes = strings(w_.value(QStringLiteral("companySuffixes")));
        for (int i = 0; i < 24; ++i) {
            CatalogueCompany c;
            // Ids are spaced out instead of consecutive: 91001, 91014, 91027 and so on up to
            // 91300.
            c.id = 91001 + i * 13;
            c.name = uniqueWord() + u' ' + random_.pick(suffixes);
            if (random_.chance(0.6))
                c.logoPath = registerImage(CatalogueImage::Kind::Logo,
                                           QStringLiteral("company:%1").arg(c.id), c.name, {});
            // The index is filled before the append, when the list's size is still the position
            // the new entry will get. People, films and series are stored the same way.
            d_.companyIndex_.insert(c.id, d_.companies_.size());
            d_.companies_.append(c);
        }
        const QStringList networkSuffixes{QStringLiteral("Play"), QStringLiteral("Stream"),
                                          QStringLiteral("TV"),   QStringLiteral("Plus"),
                                          QStringLiteral("Box"),  QStringLiteral("One")};
        // The ids alone are needed here; makeSeries() reads the weights when it draws a network.
        weightsOf("networks", &networkIds_);
        for (const int id : networkIds_) {
            const QString name = uniqueWord() + u' ' + random_.pick(networkSuffixes);
            d_.networkNames_.insert(id, name);
            d_.networkLogos_.insert(id,
                                    registerImage(CatalogueImage::Kind::Logo,
                                                  QStringLiteral("network:%1").arg(id), name, {}));
        }
    }

    // Makes people with distinct names and with gaps in their data, so that readers meet absent
    // birthdays, birthplaces, departments and portraits. The first and last names must allow for
    // more combinations than the count.
    void makePeople(int count) {
        const QStringList bios = strings(w_.value(QStringLiteral("biographyTemplates")));
        QSet<QString> names;
        for (int i = 0; i < count; ++i) {
            CataloguePerson p;
            p.id = 7001 + i * 3;
            do {
                p.name = firstName() + u' ' + surname();
            } while (names.contains(p.name));
            names.insert(p.name);
            p.gender = random_.range(1, 2);
            const double dept = random_.real(0, 1);
            // One draw is cut into bands: 80% acting, 8% directing, 6% writing, and the last 6%
            // keep no department.
            if (dept < 0.80)
                p.department = QStringLiteral("Acting");
            else if (dept < 0.88)
                p.department = QStringLiteral("Directing");
            else if (dept < 0.94)
                p.department = QStringLiteral("Writing");
            if (!random_.chance(0.12))
                p.birthday = dateText(dateBetween(QDate(1950, 1, 1), QDate(2003, 12, 31)));
            // Drawn even when the birthplace is left out below, because the biography uses the
            // part before the first comma.
            const QString place = random_.pick(places_) + QStringLiteral(", ") +
                                  random_.pick(regions_) + QStringLiteral(", India");
            if (!random_.chance(0.15))
                p.placeOfBirth = place;
            // Gender 1 gets "Her" and "she" in the biography, and 2 gets "His" and "he".
            const bool she = p.gender == 1;
            p.biography =
                fill(random_.pick(bios),
                     {{QLatin1StringView("name"), p.name},
                      {QLatin1StringView("place"), place.section(u',', 0, 0)},
                      {QLatin1StringView("pronoun"),
                       she ? QStringLiteral("Her") : QStringLiteral("His")},
                      {QLatin1StringView("pronounLower"),
                       she ? QStringLiteral("she") : QStringLiteral("he")},
                      {QLatin1StringView("role"), random_.pick(roles_)},
                      {QLatin1StringView("count"), QString::number(random_.range(2, 5))}});
            if (!random_.chance(0.10))
                p.profilePath = registerImage(CatalogueImage::Kind::Profile,
                                              QStringLiteral("profile:%1").arg(p.id), p.name,
                                              p.department.value_or(QStringLiteral("Acting")));
            // A starting value; indexCredits() adds to it for each title the person is cast in.
            p.popularity = rounded(random_.real(0.5, 12.0), 3);
            d_.personIndex_.insert(p.id, d_.people_.size());
            d_.people_.append(p);
        }
    }

    // The first genre goes round the primary list by index, so with 5 entries title 7 gets entry 2
    // and each entry is used in turn. Up to two more are drawn from all genres, and repeats are
    // dropped, leaving one to three. The primary list must not be empty.
    QList<int> genres(const char* primaryKey, const QHash<int, QString>& all, int index) {
        QList<int> primary;
        for (const QJsonValue v : w_.value(QLatin1String(primaryKey)).toArray())
            primary.append(v.toInt());
        QList<int> ids{primary[index % primary.size()]};
        QList<int> pool = all.keys();
        // QHash gives its keys in an order that can differ between runs, so without the sort the
        // same draw could pick another genre.
        std::sort(pool.begin(), pool.end());
        const int extra = random_.range(0, 2);
        for (int i = 0; i < extra; ++i) {
            const int g = random_.pick(pool);
            if (!ids.contains(g))
                ids.append(g);
        }
        return ids;
    }

    // Draws until enough different people are found, so the catalogue needs at least as many
    // people as the largest cast asked for, which is 22. The position in the list becomes the
    // credit's order, from 0.
    QList<CatalogueCredit> cast(const QString& titleKey, int size) {
        QList<CatalogueCredit> out;
        QSet<int> used;
        while (out.size() < size) {
            const CataloguePerson& p = random_.pick(d_.people_);
            // A repeat is passed over before a character is invented for it.
            if (used.contains(p.id))
                continue;
            used.insert(p.id);
            out.append(
                {p.id, character(), hexId(titleKey + QString::number(p.id)), int(out.size()), {}});
        }
        return out;
    }

    QList<CatalogueCredit> director(const QString& titleKey) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const CataloguePerson& p = random_.pick(d_.people_);
            // After 49 misses the fiftieth person is taken whatever their department, so each
            // title gets a director. A person without a department does not equal "Directing".
            if (p.department == QStringLiteral("Directing") || attempt == 49)
                return {{p.id,
                         {},
                         hexId(titleKey + QStringLiteral("crew")),
                         0,
                         QStringLiteral("Director")}};
        }
        // Not reached, since the last attempt returns.
        return {};
    }

    // Fills what films and series have in common. The caller must have set the date, because the
    // image subtitle shows its year, and passes a key that is different for each title, because
    // the image names derive from it.
    void common(CatalogueTitle& t, const QString& key) {
        const qsizetype lang = random_.weighted(languageWeights_);
        t.language = d_.languages_[lang].iso;
        t.country = languageCountries_[lang];
        t.title = titleText();
        t.originalTitle = t.title;
        t.overview = overview(firstName() + u' ' + surname());
        t.tagline = random_.pick(taglines_);
        t.popularity = rounded(random_.real(1.0, 600.0), 3);
        // One draw picks a band: 10% of titles get 0 to 2 votes, 15% get 3 to 19, and the rest 20
        // to 4000. That gives both thinly and heavily rated titles.
        const double votes = random_.real(0, 1);
        t.voteCount = votes < 0.10   ? random_.range(0, 2)
                      : votes < 0.25 ? random_.range(3, 19)
                                     : random_.range(20, 4000);
        // A title without votes has an average of exactly 0 and takes no draw for it.
        t.voteAverage = t.voteCount == 0 ? 0.0 : rounded(random_.real(3.5, 8.9), 3);
        // Reads like "2019 · Hindi", the year and the English name of the language.
        const QString subtitle = QString::number(t.date.year()) + QStringLiteral(" · ") +
                                 d_.language(t.language).english;
        if (!random_.chance(0.07))
            t.posterPath = registerImage(CatalogueImage::Kind::Poster,
                                         key + QStringLiteral(":poster"), t.title, subtitle);
        if (!random_.chance(0.10))
            t.backdropPath = registerImage(CatalogueImage::Kind::Backdrop,
                                           key + QStringLiteral(":backdrop"), t.title, subtitle);
        // One to three draws, with repeats dropped, so a title has at least one company and
        // sometimes fewer than were drawn.
        const int companies = random_.range(1, 3);
        for (int i = 0; i < companies; ++i) {
            const int id = random_.pick(d_.companies_).id;
            if (!t.companyIds.contains(id))
                t.companyIds.append(id);
        }
    }

    // Makes the films, with some placed by index so that special cases exist on each start: 0 has
    // very large takings, 3 is out today and 5 comes tomorrow.
    void makeMovies(int count) {
        QList<int> providerIds;
        const QList<int> providerWeights = weightsOf("providers", &providerIds);
        const QDate today = d_.today_;
        for (int i = 0; i < count; ++i) {
            CatalogueTitle t;
            t.id = 300011 + i * 37;
            const QString key = QStringLiteral("movie:%1").arg(t.id);
            t.genreIds = genres("moviePrimaryGenres", d_.movieGenres_, i);
            // One title out today, one tomorrow, about one in sixteen still to come, the rest in
            // the past.
            const bool upcoming = i % 16 == 5;
            // Past dates end three days before today, so index 3 alone is released today.
            t.date = i == 3     ? today
                     : upcoming ? today.addDays(random_.range(10, 300))
                                : dateBetween(QDate(2009, 1, 1), today.addDays(-3));
            // Index 5 is also an upcoming one, so its drawn date is replaced here while the rest
            // of the upcoming handling still applies.
            if (i == 5)
                t.date = today.addDays(1);
            common(t, key);
            // common() has given the film votes as if it were out. They are reset here, and
            // popularity drops to a tenth, for example from 412.5 to 41.25.
            if (upcoming) {
                t.voteCount = 0;
                t.voteAverage = 0.0;
                t.popularity = rounded(t.popularity / 10.0, 3);
                t.status = random_.chance(0.5) ? QStringLiteral("Post Production")
                                               : QStringLiteral("In Production");
            } else {
                t.status = QStringLiteral("Released");
            }
            // The bands are 8%, 7% and 85%; independently of them, three films in ten also get
            // type 6.
            const double kind = random_.real(0, 1);
            t.releaseTypes = kind < 0.08   ? QList<int>{1}
                             : kind < 0.15 ? QList<int>{2, 4}
                                           : QList<int>{3, 4};
            if (random_.chance(0.3))
                t.releaseTypes.append(6);
            // Each film has one provider drawn by weight. Four in ten draw a second, which is
            // dropped when it is the same.
            t.providerIds.append(providerIds[random_.weighted(providerWeights)]);
            if (random_.chance(0.4)) {
                const int second = providerIds[random_.weighted(providerWeights)];
                if (!t.providerIds.contains(second))
                    t.providerIds.append(second);
            }
            // About half of the upcoming films have no length yet, which is stored as 0.
            t.runtime = upcoming && random_.chance(0.5) ? 0 : random_.range(88, 178);
            // Budgets and takings in whole units; one blockbuster passes 2^31.
            t.budget = random_.chance(0.4) ? 0 : qint64(random_.range(1, 90)) * 1000000;
            // 3210987654 is above the 32-bit limit of 2147483647. Other films have takings when
            // they have a budget and are out, and then in half of the cases: from 0.3 to 4 times
            // the budget.
            t.revenue = i == 0 ? 3210987654LL
                        : t.budget == 0 || upcoming || random_.chance(0.5)
                            ? 0
                            : qint64(double(t.budget) * random_.real(0.3, 4.0));
            t.cast = cast(key, random_.range(4, 22));
            t.crew = director(key);
            d_.movieIndex_.insert(t.id, d_.movies_.size());
            d_.movies_.append(t);
        }
    }

    // Makes one episode, with a name, text, runtime and picture that can each be generic or
    // absent. makeSeries() sets the type again for a season's last episode.
    CatalogueEpisode episode(const CatalogueTitle& show, int season, int number, QDate airDate) {
        CatalogueEpisode e;
        // The counter runs across all shows and seasons, so the id is unique and can seed the
        // picture's name.
        e.id = nextEpisodeId_++;
        e.number = number;
        e.seasonNumber = season;
        e.name =
            random_.chance(0.7)
                ? QStringLiteral("The %1 %2").arg(random_.pick(adjectives_), random_.pick(nouns_))
                : QStringLiteral("Episode %1").arg(number);
        e.overview = random_.chance(0.9) ? overview(firstName() + u' ' + surname()) : QString();
        e.airDate = airDate;
        if (!random_.chance(0.15))
            e.runtime = random_.range(22, 58);
        if (!random_.chance(0.10))
            e.stillPath =
                registerImage(CatalogueImage::Kind::Still, QStringLiteral("still:%1").arg(e.id),
                              QStringLiteral("S%1 E%2").arg(season).arg(number),
                              show.title + QStringLiteral(" · ") + e.name);
        // An episode dated today counts as aired. Later ones have no votes and therefore an
        // average of 0.
        const bool aired = airDate <= d_.today_;
        e.voteCount = aired ? random_.range(0, 120) : 0;
        e.voteAverage = e.voteCount ? rounded(random_.real(5.0, 9.5), 3) : 0.0;
        e.episodeType = QStringLiteral("standard");
        e.productionCode = QString();
        return e;
    }

    void makeSeries(int count) {
        // The ids were stored by makeCompaniesAndNetworks(), so they go to a throwaway list here.
        // Both reads follow the same array, which keeps each weight at the index of its id.
        const QList<int> networkWeights = [&] {
            QList<int> ids;
            return weightsOf("networks", &ids);
        }();
        const QDate today = d_.today_;
        for (int i = 0; i < count; ++i) {
            CatalogueTitle t;
            t.series = true;
            t.id = 400009 + i * 41;
            const QString key = QStringLiteral("tv:%1").arg(t.id);
            t.genreIds = genres("tvPrimaryGenres", d_.tvGenres_, i);
            // True for 7, 27, 47 and 67, which makes 4 of 70 shows.
            const bool upcoming = i % 20 == 7;
            t.date = upcoming ? today.addDays(random_.range(20, 200))
                              : dateBetween(QDate(2012, 1, 1), today.addDays(-30));
            common(t, key);
            t.networkIds = {networkIds_[random_.weighted(networkWeights)]};
            // The first genre is the primary one, so the type follows it and not the extra genres.
            t.type = t.genreIds.first() == 10764   ? QStringLiteral("Reality")
                     : t.genreIds.first() == 10767 ? QStringLiteral("Talk Show")
                                                   : QStringLiteral("Scripted");

            // Seasons: some shows carry "Specials" as season 0, as the real catalogue does.
            QDate start = t.date;
            const int seasons = upcoming ? 1 : random_.range(1, 5);
            // Each show has a block of 20 season ids, so show 1 starts at 600020. At most six are
            // used, for the specials and five seasons.
            int seasonId = 600000 + i * 20;
            // Added before the regular seasons, so season 0 is first in the list and the last
            // entry is a regular season. Its episodes come 30 days apart, the first one 30 days
            // after the show starts.
            if (!upcoming && random_.chance(0.25)) {
                CatalogueSeason specials;
                specials.id = seasonId++;
                specials.number = 0;
                specials.name = QStringLiteral("Specials");
                const int n = random_.range(2, 4);
                for (int e = 1; e <= n; ++e)
                    specials.episodes.append(episode(t, 0, e, start.addDays(30 * e)));
                t.seasons.append(specials);
            }
            for (int s = 1; s <= seasons; ++s) {
                CatalogueSeason season;
                season.id = seasonId++;
                season.number = s;
                season.name = QStringLiteral("Season %1").arg(s);
                season.overview =
                    random_.chance(0.5) ? overview(firstName() + u' ' + surname()) : QString();
                if (!random_.chance(0.2))
                    season.posterPath = registerImage(
                        CatalogueImage::Kind::Poster,
                        QStringLiteral("%1:season:%2").arg(key).arg(s), t.title, season.name);
                const int episodes = random_.range(4, 10);
                // Weekly from the season's start, so ten episodes span 63 days.
                for (int e = 1; e <= episodes; ++e)
                    season.episodes.append(episode(t, s, e, start.addDays(7 * (e - 1))));
                // A season has at least four episodes, so there is a last one to mark.
                season.episodes.last().episodeType = QStringLiteral("finale");
                season.voteAverage = rounded(random_.real(5.0, 9.0), 1);
                season.objectId = hexId(key + season.name);
                t.seasons.append(season);
                // The next season starts at least 200 days after this one did, well after its last
                // episode. For a recent show the later seasons can lie in the future.
                start = start.addDays(random_.range(200, 420));
            }
            const bool allAired = t.seasons.last().episodes.last().airDate <= today;
            // A show with episodes still to come counts as returning. One that has aired in full
            // is ended or returning with equal chance.
            t.status = upcoming              ? QStringLiteral("In Production")
                       : !allAired           ? QStringLiteral("Returning Series")
                       : random_.chance(0.5) ? QStringLiteral("Ended")
                                             : QStringLiteral("Returning Series");
            if (random_.chance(0.4))
                t.episodeRunTime = {random_.range(24, 55)};
            const int creators = random_.range(0, 2);
            for (int c = 0; c < creators; ++c)
                t.createdBy.append({random_.pick(d_.people_).id,
                                    {},
                                    hexId(key + QStringLiteral("creator%1").arg(c)),
                                    c,
                                    {}});
            t.cast = cast(key, random_.range(3, 18));
            // Now and then one actor plays two parts, which the real answers list twice.
            if (t.cast.size() > 3 && random_.chance(0.15)) {
                // Copies the second cast entry with a new character, credit id and the last place
                // in the order. The person then has two credits for this show, and indexCredits()
                // counts both.
                CatalogueCredit twin = t.cast[1];
                twin.character = character();
                twin.creditId = hexId(key + QStringLiteral("twin"));
                twin.order = int(t.cast.size());
                t.cast.append(twin);
            }
            t.crew = director(key);
            d_.seriesIndex_.insert(t.id, d_.series_.size());
            d_.series_.append(t);
        }
    }

    // Builds the list of credits for each person from the casts; directors and creators are not
    // included. The entries point into the film and series lists, so neither list may change after
    // this.
    void indexCredits() {
        for (const QList<CatalogueTitle>* list : {&d_.movies_, &d_.series_}) {
            for (const CatalogueTitle& t : *list) {
                for (const CatalogueCredit& c : t.cast) {
                    d_.credits_[c.personId].append({&t, c});
                    // A person's popularity follows the titles they appear in.
                    d_.people_[d_.personIndex_.value(c.personId)].popularity +=
                        rounded(t.popularity / 200.0, 3);
                }
            }
        }
        // Adding rounded doubles leaves small binary remainders, so the sum is rounded once more.
        for (CataloguePerson& p : d_.people_)
            p.popularity = rounded(p.popularity, 3);
    }

    // The catalogue being filled; the generator writes its private tables directly.
    CatalogueData& d_;
    const QJsonObject& w_;
    Random random_;
    QStringList start_, middle_, end_, surnameEnds_, adjectives_, nouns_, places_, regions_;
    QStringList titlePatterns_, roman_, roles_, incitings_, consequences_, overviewTemplates_,
        taglines_, characterPatterns_;
    // Kept in the same order as the catalogue's languages, as are the countries below.
    QList<int> languageWeights_;
    QStringList languageCountries_;
    QList<int> networkIds_;
    // Names and titles already given out, checked before a new one is accepted.
    QSet<QString> usedWords_, usedTitles_;
    int nextEpisodeId_ = 900001;
};

std::shared_ptr<const CatalogueData> CatalogueData::generate(const QJsonObject& words,
                                                             QDate today) {
    std::shared_ptr<CatalogueData> data(new CatalogueData);
    // Set before the generator runs, since it dates titles and decides what has aired from this
    // day.
    data->today_ = today;
    CatalogueGenerator(*data, words).run();
    return data;
}

std::shared_ptr<const CatalogueData> CatalogueData::load(const QString& directory, QDate today) {
    QFile file(directory + QStringLiteral("/words.json"));
    // Without the word lists there is nothing to generate from, so this throws instead of
    // returning an empty catalogue.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("catalogue word lists missing: " + file.fileName().toStdString());
    return generate(QJsonDocument::fromJson(file.readAll()).object(), today);
}

// Returns null for an unknown id. The pointer leads into the catalogue's own list, so it is valid
// while the shared catalogue is held; show(), person() and company() work the same way.
const CatalogueTitle* CatalogueData::movie(int id) const {
    const auto it = movieIndex_.constFind(id);
    return it == movieIndex_.cend() ? nullptr : &movies_[*it];
}

// Films and series have separate indexes, so a film's id is not found here.
const CatalogueTitle* CatalogueData::show(int id) const {
    const auto it = seriesIndex_.constFind(id);
    return it == seriesIndex_.cend() ? nullptr : &series_[*it];
}

const CataloguePerson* CatalogueData::person(int id) const {
    const auto it = personIndex_.constFind(id);
    return it == personIndex_.cend() ? nullptr : &people_[*it];
}

const CatalogueCompany* CatalogueData::company(int id) const {
    const auto it = companyIndex_.constFind(id);
    return it == companyIndex_.cend() ? nullptr : &companies_[*it];
}

// An unknown id gives an empty name, while networkLogo() gives nullopt for it.
QString CatalogueData::networkName(int id) const {
    return networkNames_.value(id);
}

std::optional<QString> CatalogueData::networkLogo(int id) const {
    const auto it = networkLogos_.constFind(id);
    return it == networkLogos_.cend() ? std::nullopt : std::optional<QString>(*it);
}

// Expects the name as registerImage() returned it, with the leading slash and the extension.
const CatalogueImage* CatalogueData::image(const QString& fileName) const {
    const auto it = images_.constFind(fileName);
    return it == images_.cend() ? nullptr : &*it;
}

// Films and series have their own genre tables, so the flag decides what an id means; an unknown
// id gives an empty name.
QString CatalogueData::genreName(int id, bool series) const {
    return (series ? tvGenres_ : movieGenres_).value(id);
}

const CatalogueLanguage& CatalogueData::language(const QString& iso) const {
    for (const CatalogueLanguage& l : languages_)
        if (l.iso == iso)
            return l;
    // An unknown code falls back to the first language of the word lists, so there must be at
    // least one and the reference is valid for any input.
    return languages_.first();
}

// The list is a copy, but its entries still point to titles inside the catalogue, so they must not
// outlive it. Someone without a part gets an empty list.
QList<CatalogueData::PersonCredit> CatalogueData::creditsOf(int personId) const {
    return credits_.value(personId);
}

} // namespace demo
