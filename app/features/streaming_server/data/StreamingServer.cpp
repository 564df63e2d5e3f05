/*
 * Builds a web player from one JSON object, checking types as it reads, and composes the address
 * of the page that plays a title.
 */
#include "streaming_server/data/StreamingServer.h"

#include <QJsonArray>

namespace tavelo {

StreamingServer StreamingServer::fromJson(const JsonReader& json) {
    Fields f;
    f.id = json.text("_id");
    f.name = json.text("name");
    f.baseUrl = json.text("baseUrl");
    f.query = json.optText("query");
    f.badge = json.text("badge");
    f.enabled = json.boolean("enabled", true);
    f.priority = json.integer("priority", 0);
    json.text("type");
    const QJsonArray languages = json.array("languages");
    for (qsizetype i = 0; i < languages.size(); ++i)
        if (!languages.at(i).isString())
            JsonReader::failAt("languages", i, "text");
    return StreamingServer(std::move(f));
}

QString StreamingServer::embedUrl(const QString& mediaType, int mediaId,
                                  std::optional<int> seasonNumber,
                                  std::optional<int> episodeNumber) const {
    QString url = f_.baseUrl;
    // The comparison is exact, so any other media type, "Movie" included, takes the series form.
    // For id 42 without numbers and with the query "a=1", the result is baseUrl followed by
    // "/tv/42/1/1?a=1".
    if (mediaType == QLatin1String("movie")) {
        url += QStringLiteral("/movie/%1").arg(mediaId);
    } else {
        // Without numbers the page would be asked for ".../null/null"; the first episode is the
        // one a viewer expects.
        url += QStringLiteral("/tv/%1/%2/%3")
                   .arg(mediaId)
                   .arg(seasonNumber.value_or(1))
                   .arg(episodeNumber.value_or(1));
    }
    // The question mark is added here, so the stored query has to come without one.
    if (f_.query && !f_.query->isEmpty())
        url += QLatin1Char('?') + *f_.query;
    return url;
}

} // namespace tavelo
