#pragma once

#include <QObject>
#include <QPointer>

namespace tavelo {

class MovieBoxPlayerBloc;
class MovieBoxPlayerScreenController;

// Joins the player screen to the route's MovieBoxPlayerBloc: every state of the controller goes
// to the screen, every request of the screen becomes an event of the controller. Owned by the
// screen; it lets go when either side goes.
class MovieBoxPlayerBlocLink : public QObject {
    Q_OBJECT
public:
    MovieBoxPlayerBlocLink(MovieBoxPlayerBloc* bloc, MovieBoxPlayerScreenController* screen);

    // Hands the controller's current state to the screen (also done once at construction).
    void forwardState();

private:
    QPointer<MovieBoxPlayerBloc> bloc_;
    QPointer<MovieBoxPlayerScreenController> screen_;
};

} // namespace tavelo
