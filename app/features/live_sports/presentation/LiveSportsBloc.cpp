/*
 * Turns load, refresh and sport-selection events into page states, and derives from the current
 * state what the page displays. allEvents_ holds the full list of the last successful fetch, and
 * filtering starts from it, so changing sport needs no request. handle passes an event to one
 * handler, which emits the new state; onStateReplaced then rebuilds sections_ from it.
 */
#include "live_sports/presentation/LiveSportsBloc.h"

#include "foundation/Logging.h"
#include "live_sports/data/LiveSportsRepository.h"
#include "live_sports/data/SportsCategory.h"

#include <QVariantMap>

namespace {
Q_LOGGING_CATEGORY(lcLiveSportsBloc, "tavelo.live_sports.LiveSportsBloc")

QVariantList asVariants(const QList<tavelo::LiveEventModel>& events) {
    QVariantList list;
    list.reserve(events.size());
    for (const tavelo::LiveEventModel& event : events)
        list.append(QVariant::fromValue(event));
    return list;
}

QVariantMap section(const QString& title, const QList<tavelo::LiveEventModel>& events) {
    return {
        {QStringLiteral("title"), title},
        {QStringLiteral("count"), int(events.size())},
        {QStringLiteral("countText"), QString::number(events.size()) + QStringLiteral(" events")},
        {QStringLiteral("events"), asVariants(events)}};
}
} // namespace

namespace tavelo {

LiveSportsBloc::LiveSportsBloc(LiveSportsRepository& repository, QObject* parent)
    : Bloc(LiveSportsInitial{}, parent)
    , repository_(repository) {}

QList<LiveEventModel> LiveSportsBloc::ofSport(const QList<LiveEventModel>& events,
                                              const QString& sport) {
    QList<LiveEventModel> out;
    const QString wanted = sport.toLower();
    for (const LiveEventModel& event : events)
        if (event.sport().toLower() == wanted)
            out.append(event);
    return out;
}

QList<LiveEventModel> LiveSportsBloc::events() const {
    // A state with an events member returns it; LiveSportsInitial has none and gives an empty
    // list. A new state with such a member is picked up without a change here.
    return std::visit(
        [](const auto& s) -> QList<LiveEventModel> {
            if constexpr (requires { s.events; })
                return s.events;
            else
                return {};
        },
        state());
}

QVariantList LiveSportsBloc::eventList() const {
    return asVariants(events());
}

QString LiveSportsBloc::selectedSport() const {
    const auto* loaded = std::get_if<LiveSportsLoaded>(&state());
    return loaded && loaded->selectedSport ? *loaded->selectedSport : QString();
}

bool LiveSportsBloc::isLoadingFirst() const {
    const auto* loading = std::get_if<LiveSportsLoading>(&state());
    // Loading again with events already known also passes through LiveSportsLoading, but its list
    // is not empty, so this stays false.
    return loading && loading->events.isEmpty();
}

bool LiveSportsBloc::showsGrid() const {
    const auto* loaded = std::get_if<LiveSportsLoaded>(&state());
    return loaded && loaded->selectedSport.has_value();
}

QVariantList LiveSportsBloc::categories() {
    QVariantList list;
    for (const SportsCategory& category : SportsCategory::all())
        list.append(QVariant::fromValue(category));
    return list;
}

// The last branch relies on there being three event types. A fourth needs its own branch, or
// std::get throws std::bad_variant_access.
QCoro::Task<> LiveSportsBloc::handle(LiveSportsEvent event) {
    if (std::holds_alternative<LiveSportsLoadRequested>(event))
        co_await onLoadRequested();
    else if (std::holds_alternative<LiveSportsRefreshRequested>(event))
        co_await onRefreshRequested();
    else
        onSportSelected(std::get<LiveSportsSportSelected>(event).sport);
}

QCoro::Task<> LiveSportsBloc::onLoadRequested() {
    // Taken before the co_await and tested after it, because the controller may be gone when the
    // answer arrives; no member may be touched then.
    auto guard = alive();
    emitState(LiveSportsLoading{allEvents_});
    try {
        QList<LiveEventModel> events = co_await repository_.getEvents();
        if (!guard)
            co_return;
        allEvents_ = std::move(events);
        // Unlike a refresh, a load ends with every sport shown.
        emitState(LiveSportsLoaded{allEvents_, std::nullopt});
    } catch (const std::exception& error) {
        qCWarning(lcLiveSportsBloc) << "Loading live events failed:" << error.what();
        if (guard)
            emitState(LiveSportsError{allEvents_});
    }
}

// Emits no LiveSportsLoading, so the current events and filter stay in place while the request
// runs.
QCoro::Task<> LiveSportsBloc::onRefreshRequested() {
    auto guard = alive();
    try {
        QList<LiveEventModel> events = co_await repository_.getEvents();
        if (!guard)
            co_return;
        allEvents_ = std::move(events);
        // The filter in force when the answer arrives is kept.
        std::optional<QString> selected;
        // Only LiveSportsLoaded carries a filter. A refresh that succeeds after an error therefore
        // shows every sport.
        if (const auto* loaded = std::get_if<LiveSportsLoaded>(&state()))
            selected = loaded->selectedSport;
        const bool filtered = selected && !selected->isEmpty();
        emitState(
            LiveSportsLoaded{filtered ? ofSport(allEvents_, *selected) : allEvents_, selected});
    } catch (const std::exception& error) {
        qCWarning(lcLiveSportsBloc) << "Refreshing live events failed:" << error.what();
        // allEvents_ is assigned only after a successful fetch, so the previous list is still
        // there to show.
        if (guard)
            emitState(LiveSportsError{allEvents_});
    }
}

// Empty text is stored as nullopt, not as "", because showsGrid tests only whether a value is
// present; a stored "" would select the grid and leave the sections empty.
void LiveSportsBloc::onSportSelected(const QString& sport) {
    if (sport.isEmpty())
        emitState(LiveSportsLoaded{allEvents_, std::nullopt});
    else
        emitState(LiveSportsLoaded{ofSport(allEvents_, sport), sport});
}

void LiveSportsBloc::onStateReplaced() {
    // Cleared before the grid check so that sections of an earlier state do not linger while one
    // sport is selected.
    sections_.clear();
    if (showsGrid())
        return;
    const QList<LiveEventModel> shown = events();
    QList<LiveEventModel> live;
    QStringList sports;
    // A live event is listed twice, under the popular title and under its sport. A live soccer
    // event, a tennis event and an upcoming soccer event give the popular section with 1, SOCCER
    // with 2 and TENNIS with 1.
    for (const LiveEventModel& event : shown) {
        if (event.isLive())
            live.append(event);
        if (!sports.contains(event.sport()))
            sports.append(event.sport());
    }
    if (!live.isEmpty())
        sections_.append(section(kPopularLiveTitle, live));
    for (const QString& sport : sports) {
        QList<LiveEventModel> ofThisSport;
        for (const LiveEventModel& event : shown)
            if (event.sport() == sport)
                ofThisSport.append(event);
        sections_.append(section(sport.toUpper(), ofThisSport));
    }
}

} // namespace tavelo
