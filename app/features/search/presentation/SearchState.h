#pragma once

#include "models/MediaListModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace tavelo {

// Every state carries the recent queries, newest first, as the store held them when the state was
// made.
struct SearchIdle {
    QStringList history;
};
struct SearchLoading {
    QStringList history;
};
struct SearchSuccess {
    QStringList history;
    QString query;                 // trimmed, as searched
    QList<MediaListModel> results; // never empty
};
struct SearchEmpty {
    QStringList history;
    QString query;
};
struct SearchError {
    QStringList history;
};

using SearchState =
    std::variant<SearchIdle, SearchLoading, SearchSuccess, SearchEmpty, SearchError>;

struct SearchInitRequested {};
struct SearchQueryChanged {
    QString query;
};
struct SearchHistoryCleared {};

using SearchEvent = std::variant<SearchInitRequested, SearchQueryChanged, SearchHistoryCleared>;

} // namespace tavelo
