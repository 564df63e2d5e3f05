#pragma once

#include "live_sports/data/LiveEventModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace tavelo {

struct LiveSportsInitial {};
// A first load or a new opening is running; `events` are those known so far.
struct LiveSportsLoading {
    QList<LiveEventModel> events;
};
// `events` are filtered to `selectedSport` when one is selected.
struct LiveSportsLoaded {
    QList<LiveEventModel> events;
    std::optional<QString> selectedSport;
};
// The fetch failed; `events` are those of the last successful fetch.
struct LiveSportsError {
    QList<LiveEventModel> events;
};

using LiveSportsState =
    std::variant<LiveSportsInitial, LiveSportsLoading, LiveSportsLoaded, LiveSportsError>;

struct LiveSportsLoadRequested {};
struct LiveSportsRefreshRequested {};
// "" selects every sport.
struct LiveSportsSportSelected {
    QString sport;
};

using LiveSportsEvent =
    std::variant<LiveSportsLoadRequested, LiveSportsRefreshRequested, LiveSportsSportSelected>;

} // namespace tavelo
