/*
 * Presses keys on a fake battle and checks two things apart: whether the press reports that it
 * acted, and which commands the battle was asked for. Each table row carries a fake in a prepared
 * state. The loop copies it, presses one key on the copy and reads the copy's record. The second
 * test pins the order and spelling of the key legend.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battlekeys/BattleKeys.h"

namespace {

using platform::KeypadKey;
using Ring = BattleKeyTarget::Ring;

// A battle that notes what it was asked, in a state a test sets.
class FakeBattle : public BattleKeyTarget {
public:
    bool isPlaying = true;
    bool isPaused = false;
    bool isToolUp = false;
    Ring ring = Ring::None;
    // The answer callWave gives. With false the request is still recorded, so a row can expect
    // "wave" in the record and yet no action reported.
    bool startShows = true;
    std::vector<std::string> asked;

    bool playing() const override { return isPlaying; }
    bool paused() const override { return isPaused; }
    bool toolUp() const override { return isToolUp; }
    Ring openRing() const override { return ring; }
    bool callWave() override {
        asked.push_back("wave");
        return startShows;
    }
    void pause() override { asked.push_back("pause"); }
    void resume() override { asked.push_back("resume"); }
    void toggleSpeed() override { asked.push_back("speed"); }
    // Accepts any number, so a digit that means nothing must be turned away before this call.
    // Otherwise the record would hold a "ring" line and the row would fail.
    bool pressRingButton(int number) override {
        asked.push_back("ring " + std::to_string(number));
        return true;
    }
};

TEST(BattleKeysTest, EachKeyAsksForItsCommandOnlyWhereItMeansSomething) {
    struct Case {
        const char* what;
        KeypadKey key;
        FakeBattle state;
        std::vector<std::string> asked;
        bool acted;
    };
    // Makes a changed battle in one expression, so that the states below can be const and a table
    // row can hold one directly.
    auto with = [](auto change) {
        FakeBattle battle;
        change(battle);
        return battle;
    };
    const FakeBattle plain;
    const FakeBattle buildRing = with([](FakeBattle& b) { b.ring = Ring::Build; });
    const FakeBattle upgradeRing = with([](FakeBattle& b) { b.ring = Ring::Upgrade; });
    const FakeBattle paused = with([](FakeBattle& b) { b.isPaused = true; });
    const FakeBattle toolUp = with([](FakeBattle& b) { b.isToolUp = true; });
    const FakeBattle tour = with([](FakeBattle& b) { b.isPlaying = false; });
    // An empty list demands that the battle was not asked at all, not merely that it refused.
    // Digits reach the build ring under their own number, while U, S and T stand for buttons 1, 2
    // and 3 of the upgrade ring: S gives "ring 2" there and nothing on the build ring.
    const Case cases[] = {
        {"space calls the wave", KeypadKey::Space, plain, {"wave"}, true},
        {"space while the button is away",
         KeypadKey::Space,
         with([](FakeBattle& b) { b.startShows = false; }),
         {"wave"},
         false},
        {"P pauses", KeypadKey::P, plain, {"pause"}, true},
        {"P again resumes", KeypadKey::P, paused, {"resume"}, true},
        {"F switches the speed", KeypadKey::F, plain, {"speed"}, true},
        {"1 on the build ring", KeypadKey::Digit1, buildRing, {"ring 1"}, true},
        {"4 on the build ring", KeypadKey::Digit4, buildRing, {"ring 4"}, true},
        {"a digit with no ring", KeypadKey::Digit2, plain, {}, false},
        {"a digit on the upgrade ring", KeypadKey::Digit3, upgradeRing, {}, false},
        {"U upgrades", KeypadKey::U, upgradeRing, {"ring 1"}, true},
        {"S sells", KeypadKey::S, upgradeRing, {"ring 2"}, true},
        {"T steps the targeting", KeypadKey::T, upgradeRing, {"ring 3"}, true},
        {"S on the build ring", KeypadKey::S, buildRing, {}, false},
        {"space with a ring open", KeypadKey::Space, buildRing, {"wave"}, true},
        {"paused: no wave", KeypadKey::Space, paused, {}, false},
        {"paused: no speed", KeypadKey::F, paused, {}, false},
        {"a tool up: no pause", KeypadKey::P, toolUp, {}, false},
        {"a tool up: no wave", KeypadKey::Space, toolUp, {}, false},
        {"the tour plays: nothing", KeypadKey::P, tour, {}, false},
        {"the tour plays: no wave", KeypadKey::Space, tour, {}, false},
        {"back is not a battle key", KeypadKey::Back, plain, {}, false},
    };
    for (const Case& c : cases) {
        // A press writes into the battle's record and the table is const, so each row works on its
        // own copy.
        FakeBattle battle = c.state;
        EXPECT_EQ(BattleKeys::press(c.key, battle), c.acted) << c.what;
        EXPECT_EQ(battle.asked, c.asked) << c.what;
    }
}

TEST(BattleKeysTest, TheLegendNamesEveryKeyOnce) {
    std::vector<std::string> keys;
    for (const BattleKeys::Line& line : BattleKeys::legend()) {
        keys.push_back(line.keys);
        EXPECT_NE(std::string(line.does.chinese), "") << line.keys;
    }
    // Comparing the whole list fixes order and count together: a new, dropped or moved legend line
    // must be matched here. The four digits share one line.
    EXPECT_EQ(keys, (std::vector<std::string>{"Space", "P", "F", "1-4", "U", "S", "T"}));
}

} // namespace
