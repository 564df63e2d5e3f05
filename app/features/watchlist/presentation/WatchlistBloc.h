#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "models/MediaListItemModel.h"
#include "models/MediaListModel.h"
#include "watchlist/data/WatchlistRepository.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <variant>

namespace tavelo {

struct WatchlistInitial {};
struct WatchlistLoading {};
struct WatchlistLoaded {
    QList<MediaListModel> items; // most popular first
};
struct WatchlistError {
    QString message;
};
using WatchlistState =
    std::variant<WatchlistInitial, WatchlistLoading, WatchlistLoaded, WatchlistError>;

struct WatchlistLoadRequested {};
// Saves `media`, or removes it when it is saved.
struct WatchlistToggleItem {
    MediaListModel media;
};
using WatchlistEvent = std::variant<WatchlistLoadRequested, WatchlistToggleItem>;

// The watchlist for the screens; one instance for the whole run (the root's), made without a
// first load: AppControllers::current()->watchlistBloc()->add(WatchlistToggleItem{media}).
// Pages read a title's membership once with isInWatchlist() and flip it themselves on toggle.
class WatchlistBloc : public Bloc<WatchlistState, WatchlistEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the watchlist controller")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    // Most popular first; empty unless loaded.
    Q_PROPERTY(tavelo::MediaListItemModel* items READ itemModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY stateChanged)

public:
    explicit WatchlistBloc(WatchlistRepository& repository, QObject* parent = nullptr);

    LoadStatus status() const;
    // The loaded list; empty unless loaded.
    const QList<MediaListModel>& items() const;
    int itemCount() const { return int(items().size()); }
    // The same list as QML reads it.
    MediaListItemModel* itemModel() { return &itemModel_; }

    Q_INVOKABLE void load() { add(WatchlistLoadRequested{}); }
    Q_INVOKABLE void toggle(const tavelo::MediaListModel& media) {
        add(WatchlistToggleItem{media});
    }
    // Asks the store now (not the loaded list).
    Q_INVOKABLE bool isInWatchlist(int id) const { return repository_.isInWatchlist(id); }

protected:
    QCoro::Task<> handle(WatchlistEvent event) override;

private:
    void onStateReplaced() override { itemModel_.setItems(items()); }

    WatchlistRepository& repository_;
    MediaListItemModel itemModel_{this};
};

} // namespace tavelo
