#pragma once

class QQmlEngine;

namespace tavelo {

class RoutePage;
class RootControllers;

// How features reach each other: the advertising gate's flag and links, the source selector's
// analytics, gate and history entry, and both native players' progress ticks (and the MovieBox
// player's gate). Only this
// layer knows both sides.
//
// Connects the features to the root's controllers; called once they exist.
void wireRootControllers(RootControllers& root);

// Provides the openers pages share (the source selector, the folder sheets) once the root view
// and its modules are loaded.
void wireRootView(QQmlEngine& engine);

// The MovieBox player route's set-up: a new MovieBoxPlayerBloc for the page, sent the play request
// of the page's arguments, and the screen's progress wired to the watch history once it attaches.
void setUpMovieBoxPlayer(RoutePage& page);

// The scraper player route's set-up: a new PlayerBloc for the page, sent the play request of the
// page's arguments (an offline file included), and the screen's progress and server names wired
// once it attaches.
void setUpPlayer(RoutePage& page);

} // namespace tavelo
