/*
 * Makes fake players and records each one before created() fires, so last() is current.
 */
#include "support/FakePlayerFactory.h"

namespace tavelo::test {

Player* FakePlayerFactory::create(QObject* parent) {
    auto* player = new FakePlayer(parent);
    players_.append(player);
    Q_EMIT created(player);
    return player;
}

} // namespace tavelo::test
