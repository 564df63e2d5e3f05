/*
 * Turns a title id or an item key into one playable item, looked up in catalogue data that is
 * loaded on first use and then kept for the process. fromKey() reverses find(): it takes the
 * numbers out of a key and runs the same lookup, so a well-formed key for an unknown title still
 * gives nothing. The key formats built in find() and the patterns in fromKey() must change
 * together.
 */
#include "DemoTitles.h"

#include "DemoContext.h"

#include <QRegularExpression>

namespace demo {

DemoTitles& DemoTitles::shared() {
    static DemoTitles titles;
    return titles;
}

std::shared_ptr<const CatalogueData> DemoTitles::catalogue(const DemoContext& context) {
    std::call_once(once_, [&] {
        data_ = CatalogueData::load(context.serviceDataDir(QStringLiteral("catalogue")),
                                    QDate::currentDate());
    });
    return data_;
}

std::optional<DemoTitles::Item> DemoTitles::find(const DemoContext& context, const QString& type,
                                                 int id, std::optional<int> season,
                                                 std::optional<int> episode) {
    const std::shared_ptr<const CatalogueData> data = catalogue(context);
    if (type == QLatin1String("movie")) {
        const CatalogueTitle* movie = data->movie(id);
        if (!movie)
            return std::nullopt;
        return Item{QStringLiteral("movie-%1").arg(id), movie->title, std::nullopt, std::nullopt};
    }
    if (type != QLatin1String("tv") || !season)
        return std::nullopt;
    const CatalogueTitle* show = data->show(id);
    if (!show)
        return std::nullopt;
    for (const CatalogueSeason& s : show->seasons) {
        if (s.number != *season)
            continue;
        for (const CatalogueEpisode& e : s.episodes) {
            // Without an episode number the first entry of the season's list is taken, and the key
            // carries that entry's own number, so the result can be found again through fromKey().
            if (episode ? e.number == *episode : true)
                return Item{QStringLiteral("tv-%1-s%2e%3").arg(id).arg(s.number).arg(e.number),
                            show->title, s.number, e.number};
        }
    }
    return std::nullopt;
}

std::optional<DemoTitles::Item> DemoTitles::fromKey(const DemoContext& context,
                                                    const QString& key) {
    // At most nine digits keep an id at 999999999 or below, which fits an int, so the toInt calls
    // cannot overflow.
    static const QRegularExpression movie(QStringLiteral("^movie-(\\d{1,9})$"));
    static const QRegularExpression episode(
        QStringLiteral("^tv-(\\d{1,9})-s(\\d{1,4})e(\\d{1,5})$"));
    if (const auto m = movie.match(key); m.hasMatch())
        return find(context, QStringLiteral("movie"), m.captured(1).toInt(), std::nullopt,
                    std::nullopt);
    if (const auto m = episode.match(key); m.hasMatch())
        return find(context, QStringLiteral("tv"), m.captured(1).toInt(), m.captured(2).toInt(),
                    m.captured(3).toInt());
    return std::nullopt;
}

} // namespace demo
