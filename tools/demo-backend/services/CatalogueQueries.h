#pragma once

#include "CatalogueData.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace demo {

// Answers the catalogue's list queries from their parameters, as the real service does:
// discover filters ("|" is "or", "," is "and"), sort orders, date windows, search, trending and
// pages of twenty. Unknown parameters are ignored, like the real service ignores them.
class CatalogueQueries {
public:
    using Params = QHash<QString, QString>;
    struct Answer {
        int status = 200;
        QJsonObject body;
    };

    static Answer discover(const CatalogueData& data, const Params& params, bool series);
    // mediaType: "movie", "tv", "all" or "person"; window: "day" or "week".
    static Answer trending(const CatalogueData& data, const QString& mediaType,
                           const QString& window, const Params& params, QDate today);
    // kind: "multi", "movie", "tv" or "person".
    static Answer search(const CatalogueData& data, const QString& kind, const Params& params);
};

} // namespace demo
