#pragma once

#include "models/MediaListModel.h"
#include "json/JsonReader.h"

#include <QList>

namespace tavelo {

// One page of a catalogue list. The page counters are checked but not kept.
class MediaListResponse {
public:
    MediaListResponse() = default;
    explicit MediaListResponse(QList<MediaListModel> results)
        : results_(std::move(results)) {}

    // Entries without "media_type" get `defaultType`. Throws JsonReadError.
    static MediaListResponse fromJson(const JsonReader& json,
                                      const QString& defaultType = MediaListModel::kMovie);
    static MediaListResponse fromJson(const QJsonObject& json,
                                      const QString& defaultType = MediaListModel::kMovie) {
        return fromJson(JsonReader(json), defaultType);
    }

    const QList<MediaListModel>& results() const { return results_; }

private:
    QList<MediaListModel> results_;
};

} // namespace tavelo
