#pragma once

#include "moviebox_player/data/MovieBoxSource.h"
#include "moviebox_player/data/SubtitleSource.h"
#include "network/ApiClient.h"

#include <QList>
#include <QMap>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// The media backend's streams and the subtitle service's files for one film or episode, and the
// episode counts of a series for the next-episode step. Lives for the process (registry
// singleton). No operation throws: failures become empty lists or an empty map, logged.
//
// Streams and season counts go through a client with their own time-outs (connect 10 s, receive
// 20 s); subtitles use the client's defaults.
class MovieBoxStreamingRepository {
public:
    static inline const QString kStreamsPath = QStringLiteral("/api/moviebox/streams");
    static constexpr std::chrono::milliseconds kStreamConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kStreamReceiveTimeout{20000};

    // `streamClient` null: one is made from `client`'s settings with the stream time-outs.
    explicit MovieBoxStreamingRepository(std::unique_ptr<ApiClient> client,
                                         std::unique_ptr<ApiClient> streamClient = nullptr);
    virtual ~MovieBoxStreamingRepository();

    // The streams of a title, those with a blank URL dropped, Hindi providers first, then by
    // quality (see sortSources). `season` and `episode` are sent for "tv" only, each when given.
    virtual QCoro::Task<QList<MovieBoxSource>> getStreams(int tmdbId, QString mediaType,
                                                          std::optional<int> season,
                                                          std::optional<int> episode);
    // The subtitle files of a title in the service's order, those without a URL dropped.
    virtual QCoro::Task<QList<SubtitleSource>> getSubtitles(int tmdbId, QString mediaType,
                                                            std::optional<int> season,
                                                            std::optional<int> episode);
    // Every stream counts as playable: the check makes no request, so the input comes back in
    // its order.
    virtual QCoro::Task<QList<MovieBoxSource>> filterPlayableSources(QList<MovieBoxSource> sources);
    // Season number (1 and up) -> episode count (1 and up) from the catalogue's series record.
    virtual QCoro::Task<QMap<int, int>> getSeasonEpisodeCounts(int tmdbId);

    // A stable order: providers containing "hindi" (any case) first, then higher quality first.
    static QList<MovieBoxSource> sortSources(QList<MovieBoxSource> sources);
    // The first run of digits in `quality` as a number; 0 when there is none or it overflows.
    static int qualityValue(const QString& quality);

protected:
    // For test doubles that override every operation.
    MovieBoxStreamingRepository();

private:
    std::unique_ptr<ApiClient> client_;
    std::unique_ptr<ApiClient> streamClient_;
};

} // namespace tavelo
