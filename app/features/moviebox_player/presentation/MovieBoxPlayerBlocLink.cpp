#include "moviebox_player/presentation/MovieBoxPlayerBlocLink.h"

#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerScreenController.h"

namespace tavelo {

namespace {

using Screen = MovieBoxPlayerScreenController;

Screen::Stream toStream(const MovieBoxSource& source) {
    return Screen::Stream{source.url, source.quality, source.format, source.provider,
                          source.headers};
}

MovieBoxSource toSource(const Screen::Stream& stream) {
    MovieBoxSource source;
    source.url = stream.url;
    source.quality = stream.quality;
    source.format = stream.format;
    source.provider = stream.provider;
    source.headers = stream.headers;
    return source;
}

QList<Screen::Stream> toStreams(const QList<MovieBoxSource>& sources) {
    QList<Screen::Stream> streams;
    streams.reserve(sources.size());
    for (const MovieBoxSource& source : sources)
        streams << toStream(source);
    return streams;
}

std::optional<Screen::Stream> toStream(const std::optional<MovieBoxSource>& source) {
    return source ? std::optional(toStream(*source)) : std::nullopt;
}

} // namespace

MovieBoxPlayerBlocLink::MovieBoxPlayerBlocLink(MovieBoxPlayerBloc* bloc, Screen* screen)
    : QObject(screen)
    , bloc_(bloc)
    , screen_(screen) {
    connect(bloc, &BlocBase::stateChanged, this, &MovieBoxPlayerBlocLink::forwardState);
    connect(screen, &Screen::initializeRequested, this, [this](const Screen::InitializeRequest& r) {
        if (bloc_)
            bloc_->add(MovieBoxPlayerInitializeRequested{r.mediaId, r.mediaType, r.title,
                                                         r.subtitle, r.seasonNumber,
                                                         r.episodeNumber, r.startPositionMs});
    });
    connect(screen, &Screen::changeSourceRequested, this,
            [this](const Screen::Stream& stream, qint64 positionMs) {
                if (bloc_)
                    bloc_->add(MovieBoxPlayerChangeSourceRequested{toSource(stream), positionMs});
            });
    connect(screen, &Screen::playbackFailedRequested, this, [this] {
        if (bloc_)
            bloc_->add(MovieBoxPlayerPlaybackFailedRequested{});
    });
    connect(screen, &Screen::clearRetriesRequested, this, [this] {
        if (bloc_)
            bloc_->add(MovieBoxPlayerClearRetriesRequested{});
    });
    forwardState();
}

void MovieBoxPlayerBlocLink::forwardState() {
    if (!bloc_ || !screen_)
        return;
    const MovieBoxPlayerState& state = bloc_->state();
    if (std::holds_alternative<MovieBoxPlayerResolving>(state)) {
        screen_->applyResolving();
    } else if (const auto* ready = std::get_if<MovieBoxPlayerReady>(&state)) {
        Screen::Ready r;
        r.url = ready->url;
        r.headers = ready->headers;
        r.title = ready->title;
        r.subtitle = ready->subtitle;
        r.mediaId = ready->mediaId;
        r.seasonNumber = ready->seasonNumber;
        r.episodeNumber = ready->episodeNumber;
        r.startPositionMs = ready->startPositionMs;
        for (const SubtitleSource& s : ready->subtitles)
            r.subtitles << Screen::SubtitleFile{s.id, s.language, s.languageName, s.url};
        r.sources = toStreams(ready->sources);
        r.currentSource = toStream(ready->currentSource);
        r.seasonEpisodeCounts = ready->seasonEpisodeCounts;
        screen_->applyReady(r);
    } else if (const auto* error = std::get_if<MovieBoxPlayerError>(&state)) {
        screen_->applyError(toStreams(error->sources), toStream(error->currentSource));
    }
}

} // namespace tavelo
