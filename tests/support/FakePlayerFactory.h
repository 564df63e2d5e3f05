#pragma once

#include "support/FakePlayer.h"
#include "video/PlayerFactory.h"

#include <QList>
#include <QPointer>

namespace tavelo::test {

// Makes FakePlayers and keeps track of them, so a test can drive the player a screen made.
class FakePlayerFactory : public PlayerFactory {
    Q_OBJECT
    Q_PROPERTY(tavelo::test::FakePlayer* last READ last NOTIFY created)

public:
    using PlayerFactory::PlayerFactory;

    Player* create(QObject* parent) override;

    // The players made so far, oldest first (null once a player is gone).
    QList<QPointer<FakePlayer>> players() const { return players_; }
    // The latest player made; null before the first.
    FakePlayer* last() const { return players_.isEmpty() ? nullptr : players_.last().data(); }
    int count() const { return int(players_.size()); }
    // Forgets the players made so far (they live on with their owners).
    void clear() { players_.clear(); }

Q_SIGNALS:
    void created(tavelo::test::FakePlayer* player);

private:
    QList<QPointer<FakePlayer>> players_;
};

} // namespace tavelo::test
