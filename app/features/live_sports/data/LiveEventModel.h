#pragma once

#include "live_sports/data/LiveLeagueModel.h"
#include "live_sports/data/LiveSportsEnums.h"
#include "live_sports/data/LiveStreamModel.h"
#include "live_sports/data/LiveTeamModel.h"
#include "json/JsonReader.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One match or race of the sports service, with the feeds that broadcast it.
class LiveEventModel {
    Q_GADGET
    QML_VALUE_TYPE(liveEventModel)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString sport READ sport CONSTANT)
    Q_PROPERTY(QString displayTitle READ displayTitle CONSTANT)
    Q_PROPERTY(bool live READ isLive CONSTANT)
    Q_PROPERTY(tavelo::LiveSportsEnums::LiveEventStatus status READ status CONSTANT)
    Q_PROPERTY(QString startTimeText READ startTimeText CONSTANT)
    Q_PROPERTY(QString leagueName READ leagueName CONSTANT)
    Q_PROPERTY(bool hasLeague READ hasLeague CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString sportLabel READ sportLabel CONSTANT)
    Q_PROPERTY(bool hasTeams READ hasTeams CONSTANT)
    Q_PROPERTY(tavelo::LiveTeamModel homeTeam READ homeTeamOrEmpty CONSTANT)
    Q_PROPERTY(tavelo::LiveTeamModel awayTeam READ awayTeamOrEmpty CONSTANT)
    Q_PROPERTY(QString poster READ posterText CONSTANT)
    Q_PROPERTY(QVariantList streams READ streamList CONSTANT)
    Q_PROPERTY(int streamCount READ streamCount CONSTANT)

public:
    struct Fields {
        QString id{};
        QString sport = QStringLiteral("other");
        QString title = QStringLiteral("Unknown Event");
        LiveEventStatus status = LiveEventStatus::Upcoming;
        QDateTime startTime{};
        std::optional<LiveLeagueModel> league{};
        std::optional<LiveTeamModel> homeTeam{};
        std::optional<LiveTeamModel> awayTeam{};
        std::optional<QString> poster{};
        QList<LiveStreamModel> streams{};
    };

    LiveEventModel() = default;
    explicit LiveEventModel(Fields fields)
        : f_(std::move(fields)) {}

    // `now` stands for a missing or unreadable start time. Feeds that are not objects or have no
    // address are dropped; `streams`, `providers` or a feed's `viewers` of the wrong type throw.
    static LiveEventModel fromJson(const JsonReader& json,
                                   const QDateTime& now = QDateTime::currentDateTime());

    const QString& id() const { return f_.id; }
    const QString& sport() const { return f_.sport; }
    const QString& title() const { return f_.title; }
    LiveEventStatus status() const { return f_.status; }
    bool isLive() const { return f_.status == LiveEventStatus::Live; }
    // Keeps the offset the text carried.
    const QDateTime& startTime() const { return f_.startTime; }
    const std::optional<LiveLeagueModel>& league() const { return f_.league; }
    const std::optional<LiveTeamModel>& homeTeam() const { return f_.homeTeam; }
    const std::optional<LiveTeamModel>& awayTeam() const { return f_.awayTeam; }
    const std::optional<QString>& poster() const { return f_.poster; }
    const QList<LiveStreamModel>& streams() const { return f_.streams; }

    // "<home> vs <away>" when both teams are known, else the title.
    QString displayTitle() const;
    // The start time as "hh:mm a" (07:30 PM) in the zone the timestamp carried.
    QString startTimeText() const;
    bool hasLeague() const { return f_.league.has_value(); }
    QString leagueName() const { return f_.league ? f_.league->name() : QString(); }
    // The card's second line: the league, or the sport upper-cased without one.
    QString subtitle() const { return f_.league ? f_.league->name() : sportLabel(); }
    QString sportLabel() const { return f_.sport.toUpper(); }
    bool hasTeams() const { return f_.homeTeam && f_.awayTeam; }
    LiveTeamModel homeTeamOrEmpty() const { return f_.homeTeam.value_or(LiveTeamModel()); }
    LiveTeamModel awayTeamOrEmpty() const { return f_.awayTeam.value_or(LiveTeamModel()); }
    QString posterText() const { return f_.poster.value_or(QString()); }
    QVariantList streamList() const;
    int streamCount() const { return int(f_.streams.size()); }

    friend bool operator==(const LiveEventModel& a, const LiveEventModel& b) {
        return a.f_.id == b.f_.id && a.f_.sport == b.f_.sport && a.f_.title == b.f_.title &&
               a.f_.status == b.f_.status && a.f_.startTime == b.f_.startTime &&
               a.f_.league == b.f_.league && a.f_.homeTeam == b.f_.homeTeam &&
               a.f_.awayTeam == b.f_.awayTeam && a.f_.poster == b.f_.poster &&
               a.f_.streams == b.f_.streams;
    }

private:
    Fields f_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::LiveEventModel)
