#pragma once

#include "CatalogueData.h"

#include <QJsonArray>
#include <QJsonObject>

namespace demo {

// The catalogue's records in the shapes the real catalogue service answers with (list entries,
// details with appended credits, seasons, people with combined credits, pages, error bodies).
class CatalogueJson {
public:
    static QJsonObject listItem(const CatalogueData& data, const CatalogueTitle& title,
                                bool withMediaType);
    static QJsonObject personListItem(const CatalogueData& data, const CataloguePerson& person);
    static QJsonObject movieDetails(const CatalogueData& data, const CatalogueTitle& movie,
                                    bool withCredits);
    static QJsonObject seriesDetails(const CatalogueData& data, const CatalogueTitle& series,
                                     bool withCredits);
    static QJsonObject credits(const CatalogueData& data, const CatalogueTitle& title);
    static QJsonObject season(const CatalogueData& data, const CatalogueTitle& series,
                              const CatalogueSeason& season);
    static QJsonObject person(const CatalogueData& data, const CataloguePerson& person,
                              bool withCombinedCredits);
    static QJsonObject combinedCredits(const CatalogueData& data, const CataloguePerson& person);

    // {"page","results","total_pages","total_results"}; pages of 20.
    static QJsonObject page(const QJsonArray& allResults, int page);
    static constexpr int kPageSize = 20;

    // The catalogue's error bodies: 6 invalid id, 22 invalid page, 34 not found.
    static QJsonObject error(int statusCode);
};

} // namespace demo
