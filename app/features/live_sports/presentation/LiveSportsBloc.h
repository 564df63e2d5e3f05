#pragma once

#include "bloc/Bloc.h"
#include "live_sports/presentation/LiveSportsState.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

class LiveSportsRepository;

// The live-sports page's controller, one per page (made by the route). It keeps the list of the
// last successful fetch and filters it by sport locally; only loading and refreshing ask the
// service.
//
//     QML:  bloc.load(); bloc.selectSport("cricket"); bloc.sections; bloc.events
//     C++:  bloc.add(LiveSportsSportSelected{"cricket"});
class LiveSportsBloc : public Bloc<LiveSportsState, LiveSportsEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live-sports route makes the controller")
    // A first load with nothing to show yet: the page shows a spinner.
    Q_PROPERTY(bool loadingFirst READ isLoadingFirst NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)
    // The events of the state (none before the first load), as LiveEventModel values.
    Q_PROPERTY(QVariantList events READ eventList NOTIFY stateChanged)
    // "" while every sport is shown.
    Q_PROPERTY(QString selectedSport READ selectedSport NOTIFY stateChanged)
    // True when the page shows one grid of the selected sport instead of sections.
    Q_PROPERTY(bool showsGrid READ showsGrid NOTIFY stateChanged)
    // The sections of the unfiltered page: {title, count, events}, "🔥 Popular Live Now" first
    // when anything is live, then one per sport in order of first appearance.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY stateChanged)
    // The chips after "All Sports": {id, label, emoji}.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
public:
    static inline const QString kPopularLiveTitle = QStringLiteral("🔥 Popular Live Now");

    explicit LiveSportsBloc(LiveSportsRepository& repository, QObject* parent = nullptr);

    Q_INVOKABLE void load() { add(LiveSportsLoadRequested{}); }
    Q_INVOKABLE void refresh() { add(LiveSportsRefreshRequested{}); }
    Q_INVOKABLE void selectSport(const QString& sport) { add(LiveSportsSportSelected{sport}); }

    const QList<LiveEventModel>& allEvents() const { return allEvents_; }
    QList<LiveEventModel> events() const;
    QVariantList eventList() const;
    QString selectedSport() const;
    bool isLoadingFirst() const;
    bool hasFailed() const { return std::holds_alternative<LiveSportsError>(state()); }
    bool showsGrid() const;
    QVariantList sections() const { return sections_; }
    static QVariantList categories();

    // The events of `events` whose sport equals `sport`, ignoring case.
    static QList<LiveEventModel> ofSport(const QList<LiveEventModel>& events, const QString& sport);

protected:
    QCoro::Task<> handle(LiveSportsEvent event) override;

private:
    QCoro::Task<> onLoadRequested();
    QCoro::Task<> onRefreshRequested();
    void onSportSelected(const QString& sport);
    void onStateReplaced() override;

    LiveSportsRepository& repository_;
    QList<LiveEventModel> allEvents_;
    QVariantList sections_;
};

} // namespace tavelo
