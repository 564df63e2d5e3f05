/*
 * Drives the search view as a chain of states. Events reach handle, which reloads the history,
 * starts a debounced search or clears the history; when the timer fires, runSearch asks the
 * repository and emits the outcome. pending_ and generation_ link typing to searching: the first
 * holds the text to search, the second tells a finished search whether newer text has replaced it.
 * Each replaced state also passes through onStateReplaced, which keeps the results model in step
 * with it.
 */
#include "search/presentation/SearchBloc.h"

#include "foundation/Logging.h"
#include "network/ApiConstants.h"
#include "search/data/SearchRepository.h"
#include "services/Analytics.h"
#include "storage/Box.h"

#include <QVariantMap>

namespace {
Q_LOGGING_CATEGORY(lcSearchBloc, "tavelo.catalogue.SearchBloc")
} // namespace

namespace tavelo {

namespace {

// Works for every state because each alternative has a history member. The reference points into
// the state, so it must not be kept once the state is replaced.
const QStringList& historyOf(const SearchState& state) {
    return std::visit([](const auto& s) -> const QStringList& { return s.history; }, state);
}

} // namespace

SearchBloc::SearchBloc(SearchRepository& repository, HistoryBox historyBox, Analytics* analytics,
                       bool isTv, QObject* parent)
    : Bloc(SearchIdle{}, parent)
    , repository_(repository)
    , historyBox_(std::move(historyBox))
    , analytics_(analytics) {
    timer_.setSingleShot(true);
    timer_.setInterval(isTv ? kTvDebounce : kDebounce);
    // Both values are read when the timer fires and passed by value, so the coroutine keeps its
    // own copies while later typing changes the members.
    connect(&timer_, &QTimer::timeout, this,
            [this] { [[maybe_unused]] auto task = runSearch(pending_, generation_); });
    // The initial state has an empty history; this event replaces it with the stored one.
    add(SearchInitRequested{});
}

QString SearchBloc::kind() const {
    // The case numbers follow the order of alternatives in SearchState, so reordering that variant
    // means changing them here too.
    switch (state().index()) {
    case 0:
        return QStringLiteral("idle");
    case 1:
        return QStringLiteral("loading");
    case 2:
        return QStringLiteral("success");
    case 3:
        return QStringLiteral("empty");
    default:
        return QStringLiteral("error");
    }
}

QString SearchBloc::query() const {
    if (const auto* success = std::get_if<SearchSuccess>(&state()))
        return success->query;
    if (const auto* empty = std::get_if<SearchEmpty>(&state()))
        return empty->query;
    return {};
}

QStringList SearchBloc::history() const {
    return historyOf(state());
}

QVariantList SearchBloc::exploreGenres() {
    struct Genre {
        int id;
        const char* title;
        const char* icon;
    };
    static constexpr Genre kGenres[] = {
        {28, "Action", "lightning"}, {878, "Sci-Fi", "rocket"},   {18, "Drama", "theatre"},
        {27, "Horror", "night"},     {35, "Comedy", "laugh"},     {16, "Animation", "animation"},
        {53, "Thriller", "brain"},   {10749, "Romance", "heart"},
    };
    QVariantList out;
    for (const Genre& genre : kGenres) {
        out.append(QVariantMap{{QStringLiteral("id"), genre.id},
                               {QStringLiteral("title"), QString::fromLatin1(genre.title)},
                               {QStringLiteral("icon"), QString::fromLatin1(genre.icon)}});
    }
    return out;
}

QStringList SearchBloc::streamingPlatforms() {
    return ApiConstants::streamingPlatforms();
}

QCoro::Task<> SearchBloc::handle(SearchEvent event) {
    if (std::holds_alternative<SearchInitRequested>(event))
        emitState(SearchIdle{loadHistory()});
    else if (const auto* changed = std::get_if<SearchQueryChanged>(&event))
        onQueryChanged(changed->query);
    else
        onHistoryCleared();
    co_return;
}

void SearchBloc::onQueryChanged(const QString& text) {
    // Counted for blank text as well, so emptying the field also discards a search already under
    // way.
    ++generation_;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        timer_.stop();
        emitState(SearchIdle{loadHistory()});
        return;
    }
    emitState(SearchLoading{loadHistory()});
    pending_ = trimmed;
    // Starting a running timer restarts it, so each change pushes the search back by the full
    // interval.
    timer_.start();
}

QCoro::Task<> SearchBloc::runSearch(QString query, quint64 generation) {
    // Taken before the await, because the controller may be gone when the answer arrives; no
    // member may be touched until the guard is checked.
    auto guard = alive();
    const QList<MediaListModel> found = co_await repository_.search(query);
    if (!guard)
        co_return;
    // Newer text has arrived meanwhile: its own search (or the idle view) is what the user wants.
    if (generation != generation_)
        co_return;
    try {
        // The limit is exclusive: a 3-character query is not reported, "dune" with 4 is, whether
        // or not it found anything.
        if (analytics_ && query.size() > kAnalyticsMinLengthExclusive) {
            [[maybe_unused]] auto send =
                analytics_->sendEvent(AnalyticsEvent::search, {.query = query});
        }
        // Saved before the history is loaded, so the emitted state already lists this query. If
        // saving throws, the error state replaces the results.
        if (!found.isEmpty())
            saveQuery(query);
        const QStringList history = loadHistory();
        if (found.isEmpty())
            emitState(SearchEmpty{history, query});
        else
            emitState(SearchSuccess{history, query, found});
    } catch (const std::exception& error) {
        qCWarning(lcSearchBloc) << "Search failed:" << error.what();
        emitState(SearchError{loadHistory()});
    }
}

void SearchBloc::onHistoryCleared() {
    try {
        historyBox_().clear();
    } catch (const std::exception& error) {
        qCWarning(lcSearchBloc) << "Clearing the search history failed:" << error.what();
    }
    emitState(SearchIdle{});
}

QStringList SearchBloc::loadHistory() const {
    try {
        const QVariantList values = historyBox_().values();
        QStringList out;
        out.reserve(values.size());
        // The box lists its oldest entry first, so it is walked backwards to give newest first.
        for (auto it = values.crbegin(); it != values.crend(); ++it)
            out.append(it->toString());
        return out;
    } catch (const std::exception& error) {
        qCWarning(lcSearchBloc) << "Reading the search history failed:" << error.what();
        return {};
    }
}

void SearchBloc::saveQuery(const QString& query) {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return;
    Box& box = historyBox_();
    for (const BoxKey& key : box.keys()) {
        // Removing the old entry before adding moves a repeated query to the newest place: "Dune"
        // replaces a stored "dune" and the count stays the same. One removal is enough, as earlier
        // saves left no second match.
        if (box.get(key).toString().compare(trimmed, Qt::CaseInsensitive) == 0) {
            box.remove(key);
            break;
        }
    }
    box.add(trimmed);
    // A sixteenth entry pushes out the first key, which is the oldest.
    while (box.length() > kHistoryLimit)
        box.remove(box.keys().constFirst());
}

void SearchBloc::onStateReplaced() {
    // Any state but success empties the model, so old results do not stay visible while loading.
    const auto* success = std::get_if<SearchSuccess>(&state());
    results_.setItems(success ? success->results : QList<MediaListModel>{});
}

} // namespace tavelo
