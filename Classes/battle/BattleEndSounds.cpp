/*
 * Subscribes to the battle's won and lost events, playing one effect for each, and keeps the
 * subscriptions in heard_.
 */
#include "Classes/battle/BattleEndSounds.h"

#include "Classes/sound/SoundBLL.h"

BattleEndSounds::BattleEndSounds(BattleEvents& events) {
    heard_.push_back(events.on<BattleWon>(
        [](const BattleWon&) { SoundBLL::sharedSound()->playEffect(kWinSound); }));
    heard_.push_back(events.on<BattleLost>(
        [](const BattleLost&) { SoundBLL::sharedSound()->playEffect(kLoseSound); }));
}
