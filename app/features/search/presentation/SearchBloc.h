#pragma once

#include "bloc/Bloc.h"
#include "models/MediaListItemModel.h"
#include "search/presentation/SearchState.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

namespace tavelo {

class Analytics;
class Box;
class SearchRepository;

// The search pages' one controller, made with the application root and shared by every search
// page, so the history and the last result survive moving between pages. Typing restarts a
// debounce timer (3 s on a television, where each letter takes several key presses; 450 ms
// elsewhere); only the text standing when it fires is searched. Successful queries are kept in
// the "search_history" box: fifteen at most, no two equal ignoring case, newest first.
//
//     QML:  searchBloc.changeQuery(field.text); searchBloc.kind === "success"; searchBloc.results
//     C++:  bloc.add(SearchQueryChanged{"dune"});
class SearchBloc : public Bloc<SearchState, SearchEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the search controller")
    // "idle", "loading", "success", "empty" or "error".
    Q_PROPERTY(QString kind READ kind NOTIFY stateChanged)
    // The searched text of "success" and "empty"; "" otherwise.
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(QStringList history READ history NOTIFY stateChanged)
    Q_PROPERTY(tavelo::MediaListItemModel* results READ results CONSTANT)
    Q_PROPERTY(int debounceMs READ debounceMs CONSTANT)
    // {id, title, icon} for each of the eight genres offered for exploring.
    Q_PROPERTY(QVariantList exploreGenres READ exploreGenres CONSTANT)
    Q_PROPERTY(QStringList streamingPlatforms READ streamingPlatforms CONSTANT)
public:
    // The history box, looked up when needed; may throw (a broken box reads as no history).
    using HistoryBox = std::function<Box&()>;

    static constexpr qsizetype kHistoryLimit = 15;
    static constexpr qsizetype kAnalyticsMinLengthExclusive = 3;
    static constexpr std::chrono::milliseconds kDebounce{450};
    static constexpr std::chrono::milliseconds kTvDebounce{3000};

    SearchBloc(SearchRepository& repository, HistoryBox historyBox, Analytics* analytics, bool isTv,
               QObject* parent = nullptr);

    QString kind() const;
    QString query() const;
    QStringList history() const;
    MediaListItemModel* results() { return &results_; }
    int debounceMs() const { return int(timer_.interval()); }
    static QVariantList exploreGenres();
    static QStringList streamingPlatforms();

    Q_INVOKABLE void changeQuery(const QString& text) { add(SearchQueryChanged{text}); }
    Q_INVOKABLE void clearHistory() { add(SearchHistoryCleared{}); }

protected:
    QCoro::Task<> handle(SearchEvent event) override;
    void onClose() override { timer_.stop(); }

private:
    void onQueryChanged(const QString& text);
    QCoro::Task<> runSearch(QString query, quint64 generation);
    void onHistoryCleared();
    QStringList loadHistory() const;
    // Throws BoxError when the store fails.
    void saveQuery(const QString& query);
    void onStateReplaced() override;

    SearchRepository& repository_;
    HistoryBox historyBox_;
    Analytics* analytics_;
    QTimer timer_;
    QString pending_;
    // Counts query changes: a search overtaken by newer text is not shown.
    quint64 generation_ = 0;
    MediaListItemModel results_{this};
};

} // namespace tavelo
