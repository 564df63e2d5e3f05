/*
 * Carries states one way and requests the other between MovieBoxPlayerBloc and the player screen.
 * The link is a child of the screen and the context of every connection, so the connections end
 * with it. Both sides are held as guarded pointers and tested before use, because the controller
 * can go first.
 */
#include "moviebox_player/presentation/MovieBoxPlayerBlocLink.h"

#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerScreenController.h"

namespace tavelo {

using Screen = MovieBoxPlayerScreenController;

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
            [this](const MovieBoxSource& stream, qint64 positionMs) {
                if (bloc_)
                    bloc_->add(MovieBoxPlayerChangeSourceRequested{stream, positionMs});
            });
    // The report always carries a position, even 0, so on this path the controller never falls
    // back to the play request's start.
    connect(screen, &Screen::playbackFailedRequested, this, [this](qint64 positionMs) {
        if (bloc_)
            bloc_->add(MovieBoxPlayerPlaybackFailedRequested{positionMs});
    });
    connect(screen, &Screen::clearRetriesRequested, this, [this] {
        if (bloc_)
            bloc_->add(MovieBoxPlayerClearRetriesRequested{});
    });
    // Done last: the controller may have reached a state before the connection existed, and that
    // change will not be signalled again.
    forwardState();
}

// The initial state matches no branch and leaves the screen as it is.
void MovieBoxPlayerBlocLink::forwardState() {
    if (!bloc_ || !screen_)
        return;
    const MovieBoxPlayerState& state = bloc_->state();
    if (std::holds_alternative<MovieBoxPlayerResolving>(state)) {
        screen_->applyResolving();
    } else if (const auto* ready = std::get_if<MovieBoxPlayerReady>(&state)) {
        screen_->applyReady(*ready);
    } else if (const auto* error = std::get_if<MovieBoxPlayerError>(&state)) {
        screen_->applyError(*error);
    }
}

} // namespace tavelo
