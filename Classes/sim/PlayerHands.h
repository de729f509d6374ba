#pragma once

#include <deque>
#include <functional>

#include "Classes/sim/PlayerMove.h"
#include "platform/core/Geometry.h"

class BattleView;
namespace platform {
class Node;
}

// Carries out an automatic player's moves the way a player's fingers would: touches at
// design points through the director's touch dispatch, one step between two frames. A build
// drags the map until the place is well inside the screen (where the map lets it), taps the
// place, waits for the build ring to pop in and taps the ring's button for the kind; an
// upgrade or a sale taps the tower and then the upgrade or sell button; a targeting choice
// taps the tower, then the ring's targeting button until it names the choice, then away; the
// start (and early-call) and speed buttons are tapped where they are. A ring whose button lies off
// the screen is dismissed and its place marked unreachable in the view. While the first level's
// tutorial runs, the hands follow it: a tap wherever its current page asks for one.
class PlayerHands {
public:
    explicit PlayerHands(BattleView& view) : view_(view) {}

    // A gesture is under way.
    bool busy() const { return !steps_.empty(); }
    void perform(const PlayerMove& move);
    // One tap where the tutorial waits for it (nothing while it does not accept touches).
    void followTutorial();
    // The next step of the gesture under way, between two frames.
    void act();

    static constexpr int kFinger = 0;

private:
    enum class Step { Done, Again, Abort };
    using Script = std::function<Step()>;

    void then(Script step) { steps_.push_back(std::move(step)); }
    void wait(int frames);
    void bringIntoView(int tile, int attemptsLeft);
    // One drag towards the tile, then another look, until it is well in view, the map stops
    // or the attempts run out.
    Script dragTowards(int tile, int attemptsLeft);
    void drag(platform::Point from, platform::Point offset);
    Step tapTile(int tile);
    Step tapRingButton(int tile, const PlayerMove& move);
    Step tapTargetButton(int tile, TargetChoice wanted, int tapsLeft);
    Step tapStartButton();

    void press(platform::Point at);
    void moveTo(platform::Point at);
    void release(platform::Point at);
    void tap(platform::Point at);

    platform::Point tileOnScreen(int tile) const;
    // A point of the tile a tap may land on: on the screen and off the HUD's buttons.
    bool tapPoint(int tile, platform::Point& out) const;
    bool offTheButtons(platform::Point at) const;
    // Somewhere a tap dismisses the open ring without pressing any of its buttons.
    platform::Point awayFrom(platform::Point ring) const;

    BattleView& view_;
    std::deque<Script> steps_;
};
