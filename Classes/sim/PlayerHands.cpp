/*
 * Turns a player's moves into touches of one finger, sent through the director's touch dispatcher.
 * perform only queues steps; each call of act runs the front one, whose result says whether it is
 * finished, is to run again or ends the whole queue. Moves on a place share one path: drag the map
 * until the place is in view, tap it, wait for its ring, then tap a button on the ring. Positions
 * on the screen are worked out when a step runs, because earlier steps may have scrolled the map.
 * Places that cannot be tapped are marked in the view, so that players can pass them over.
 */
#include "Classes/sim/PlayerHands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/sim/BattleView.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tutorial/PopGuideLayer.h"
#include "Classes/ui/TapSlop.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Sprite.h"

using platform::Point;
using platform::Rect;
using Phase = platform::TouchDispatcher::Phase;

namespace {

constexpr float kScreenWidth = 960;
constexpr float kScreenHeight = 640;
const Point kScreenCentre(kScreenWidth / 2, kScreenHeight / 2);
// Where a place's centre should be for its ring (424 points across) to lie on the screen.
const Rect kWellInView(200, 190, 560, 260);
// How far one drag moves the map; both its ends stay inside the screen.
constexpr float kLongestDragX = 400;
constexpr float kLongestDragY = 280;
// Each of these moves is a step of its own, so a drag is spread over several frames.
constexpr int kDragSteps = 10;
constexpr int kDragAttempts = 4;
// The build and upgrade rings pop in over 0.12 s.
constexpr int kPopInFrames = 10;
constexpr float kScreenMargin = 12;
// A tap this far inside the place's edge still lands on the place.
constexpr float kInsideTile = 40;

// A node's own flag says nothing of its parents, so a button on a hidden layer is found hidden
// only by walking up. A null node would count as shown; callers test for null first.
bool isShown(const platform::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The two corners may change sides on the way to the screen (a flipped node), so they are sorted
// to keep the width and height positive.
Rect onScreen(const platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    Point low = node->convertToWorldSpace(Point(0, 0));
    Point high = node->convertToWorldSpace(Point(size.width, size.height));
    return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                std::fabs(high.y - low.y));
}

Point centreOnScreen(const platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

// With the margin of 12, x may run from 12 to 948 and y from 12 to 628, ends included.
bool insideScreen(Point at) {
    return at.x >= kScreenMargin && at.x <= kScreenWidth - kScreenMargin && at.y >= kScreenMargin &&
           at.y <= kScreenHeight - kScreenMargin;
}

} // namespace

// Nothing is touched here: the steps run later, one for each call of act. If one of them aborts,
// the rest of the move is dropped with it.
void PlayerHands::perform(const PlayerMove& move) {
    switch (move.kind) {
    case PlayerMove::Kind::Build:
    case PlayerMove::Kind::Upgrade:
    case PlayerMove::Kind::Sell: {
        // The steps outlive this call, so they hold copies of the tile and the move, never the
        // reference passed in.
        const int tile = move.tile;
        bringIntoView(tile, kDragAttempts);
        then([this, tile] { return tapTile(tile); });
        wait(kPopInFrames);
        then([this, tile, move] { return tapRingButton(tile, move); });
        wait(1);
        break;
    }
    case PlayerMove::Kind::Target: {
        const int tile = move.tile;
        const TargetChoice wanted = move.target;
        bringIntoView(tile, kDragAttempts);
        then([this, tile] { return tapTile(tile); });
        wait(kPopInFrames);
        // Each tap steps to the next choice: at most once round.
        auto tapsLeft = std::make_shared<int>(target_choice::kCount);
        // The counter is shared because this step is run and queued again several times. The count
        // before the decrement is passed on, so kCount taps are possible and the call that gets 0
        // only closes the matter.
        then([this, tile, wanted, tapsLeft] {
            return tapTargetButton(tile, wanted, (*tapsLeft)--);
        });
        wait(1);
        break;
    }
    case PlayerMove::Kind::StartWaves:
    case PlayerMove::Kind::CallWave:
        // The first wave and an early call use the same button; if it is not shown, the step
        // aborts.
        then([this] { return tapStartButton(); });
        wait(1);
        break;
    case PlayerMove::Kind::ToggleSpeed:
        then([this] {
            tap(centreOnScreen(view_.battle()->getgameUILayer()->getSpeedButton()));
            return Step::Done;
        });
        wait(1);
        break;
    }
}

// Without a guide, or while it is not accepting touches, this does nothing, so it may be called
// again until the guide is ready. Unlike perform it taps at once and queues only the pause after
// the tap.
void PlayerHands::followTutorial() {
    auto* guide = dynamic_cast<PopGuideLayer*>(
        view_.battle()->getgameUILayer()->getChildByTag(GameBLL::kGuideTag));
    if (!guide || !guide->isAccepting()) {
        return;
    }
    switch (guide->getPage()) {
    case PopGuideLayer::kTowerPage: {
        // Its square stands on the place first, on the ring's button next.
        bool onPlace = guide->getStep() == 2 || guide->getStep() == 4;
        tap(onPlace ? Point(PopGuideLayer::kTileX, PopGuideLayer::kTileY)
                    : Point(PopGuideLayer::kButtonX, PopGuideLayer::kButtonY));
        break;
    }
    case PopGuideLayer::kWarPage:
        // With a window on this page the tap goes to the window, otherwise to the start button.
        tap(guide->getWindow()
                ? guide->getWindow()->getPosition()
                : centreOnScreen(view_.battle()->getgameUILayer()->getStartButton()));
        break;
    default:
        tap(kScreenCentre);
        break;
    }
    wait(2);
}

void PlayerHands::act() {
    if (steps_.empty()) {
        return;
    }
    // One step between two frames.
    Script step = std::move(steps_.front());
    // The step leaves the queue before it runs, because it may rearrange the queue itself, as
    // dragTowards does. Run in place, it could be moved away or destroyed while still executing.
    steps_.pop_front();
    Step result = step();
    if (result == Step::Again) {
        // Back to the front, so that nothing queued behind it can overtake it.
        steps_.push_front(std::move(step));
    } else if (result == Step::Abort) {
        // Later steps rely on this one: without the tap on the place, for instance, there is no
        // ring to press a button on.
        steps_.clear();
    }
}

// Takes as many calls of act as there are frames: for 3 the counter goes 2, 1, 0 and the third
// call is done. A count of 0 still uses one call.
void PlayerHands::wait(int frames) {
    auto left = std::make_shared<int>(frames);
    then([left] { return --*left > 0 ? Step::Again : Step::Done; });
}

void PlayerHands::bringIntoView(int tile, int attemptsLeft) {
    then(dragTowards(tile, attemptsLeft));
}

// Makes a step that brings the place towards the screen's centre. For a place at (900, 320) the
// offset is -420, cut to -400; if the map follows the finger, the place ends at x = 500, inside
// kWellInView.
PlayerHands::Script PlayerHands::dragTowards(int tile, int attemptsLeft) {
    return [this, tile, attemptsLeft] {
        Point at = tileOnScreen(tile);
        // Running out of attempts is not a failure here: tapTile still looks for a point it can
        // tap and decides whether the place is out of reach.
        if (kWellInView.containsPoint(at) || attemptsLeft == 0) {
            return Step::Done;
        }
        Point offset = kScreenCentre - at;
        offset.x = std::clamp(offset.x, -kLongestDragX, kLongestDragX);
        offset.y = std::clamp(offset.y, -kLongestDragY, kLongestDragY);
        if (tap_slop::isTap(Point(), offset)) {
            return Step::Done; // a shorter drag would be a tap
        }
        // The drag, and the look after it, go before whatever follows this step (the tap).
        std::deque<Script> rest = std::move(steps_);
        // A deque that has been moved from is not guaranteed to be empty, and the drag must start
        // on an empty queue.
        steps_.clear();
        // The drag is centred on the screen: the longest one across runs between x = 280 and 680,
        // the longest one up between y = 180 and 460.
        drag(kScreenCentre - offset * 0.5f, offset);
        then([this, tile, attemptsLeft, at] {
            // The map stops at its edges: a drag that moved nothing ends the trying.
            bool moved = tileOnScreen(tile).distance(at) >= 1;
            steps_.push_front(dragTowards(tile, moved ? attemptsLeft - 1 : 0));
            return Step::Done;
        });
        // The steps set aside return behind the drag and its check. When the check runs it is
        // already off the queue, so the new look it pushes to the front also comes before them.
        for (Script& step : rest) {
            steps_.push_back(std::move(step));
        }
        return Step::Done;
    };
}

// Queues twelve steps: the press, ten moves and the release. Other steps queued afterwards wait
// until the finger is up.
void PlayerHands::drag(Point from, Point offset) {
    then([this, from] {
        press(from);
        return Step::Done;
    });
    // Points are measured from the start, not from the last move, so rounding does not add up: an
    // offset of 400 gives moves of 40, and the last one lands on the full offset.
    for (int i = 1; i <= kDragSteps; ++i) {
        Point to = from + offset * (static_cast<float>(i) / kDragSteps);
        then([this, to] {
            moveTo(to);
            return Step::Done;
        });
    }
    // Still once where the finger is, so the release carries no movement to fling the map.
    then([this, from, offset] {
        moveTo(from + offset);
        release(from + offset);
        return Step::Done;
    });
}

// Aborting drops the wait and the ring step as well, so no button is looked for after a tap that
// was never made.
PlayerHands::Step PlayerHands::tapTile(int tile) {
    Point at;
    if (!tapPoint(tile, at)) {
        view_.markUnreachable(tile);
        return Step::Abort;
    }
    tap(at);
    return Step::Done;
}

// The kind of ring that opened tells what stands on the place: a building ring offers towers, the
// other one upgrade and sale. A move that does not fit the ring finds no button and is given up.
PlayerHands::Step PlayerHands::tapRingButton(int tile, const PlayerMove& move) {
    platform::TMXTiledMap* map = view_.battle()->getgameLayer()->getcurrMap();
    platform::Node* ring = map ? map->getChildByTag(GameBLL::kBuilderWindowTag) : nullptr;
    if (!ring) {
        return Step::Abort; // the tower was busy: nothing opened
    }
    platform::MenuItem* button = nullptr;
    const platform::Node* frame = ring;
    if (auto* build = dynamic_cast<PopBuilderLayer*>(ring)) {
        frame = build->getFrame();
        if (move.kind == PlayerMove::Kind::Build) {
            button = build->getTowerButton(move.towerKind);
        }
    } else if (auto* up = dynamic_cast<PopUpLayer*>(ring)) {
        frame = up->getFrame();
        if (move.kind == PlayerMove::Kind::Upgrade) {
            button = up->getUpgradeButton();
        } else if (move.kind == PlayerMove::Kind::Sell) {
            button = up->getSellButton();
        }
    }
    const Point ringCentre = centreOnScreen(frame);
    // The finger taps away from the ring and the move ends, but the place is not marked: a button
    // that is disabled now may be enabled later.
    if (!button || !button->isEnabled()) {
        tap(awayFrom(ringCentre));
        return Step::Abort;
    }
    Point at = centreOnScreen(button);
    // A button outside the screen's margin cannot be tapped, so here the place is marked
    // unreachable, unlike after a disabled button.
    if (!insideScreen(at)) {
        tap(awayFrom(ringCentre));
        view_.markUnreachable(tile);
        return Step::Abort;
    }
    tap(at);
    return Step::Done;
}

PlayerHands::Step PlayerHands::tapStartButton() {
    platform::MenuItem* start = view_.battle()->getgameUILayer()->getStartButton();
    if (!start || !isShown(start)) {
        return Step::Abort;
    }
    tap(centreOnScreen(start));
    return Step::Done;
}

// Makes at most one tap for each call and asks to be run again, so the next call reads the tower's
// choice afresh. If the wanted choice is two taps on, two calls tap and the third taps away from
// the ring.
PlayerHands::Step PlayerHands::tapTargetButton(int tile, TargetChoice wanted, int tapsLeft) {
    platform::TMXTiledMap* map = view_.battle()->getgameLayer()->getcurrMap();
    platform::Node* window = map ? map->getChildByTag(GameBLL::kBuilderWindowTag) : nullptr;
    auto* ring = dynamic_cast<PopUpLayer*>(window);
    if (!ring) {
        if (auto* build = dynamic_cast<PopBuilderLayer*>(window)) {
            tap(awayFrom(centreOnScreen(build->getFrame()))); // no tower there any more
        }
        return Step::Abort; // or the tower was busy: nothing opened
    }
    const Point ringCentre = centreOnScreen(ring->getFrame());
    MyEntity* tower = ring->getEntity();
    // Running out of taps also ends as done, so a choice that never comes round cannot keep the
    // queue busy for ever.
    if (!tower || tower->getTargetChoice() == wanted || tapsLeft <= 0) {
        tap(awayFrom(ringCentre));
        return Step::Done;
    }
    const Point at = centreOnScreen(ring->getTargetButton());
    if (!insideScreen(at)) {
        tap(awayFrom(ringCentre));
        view_.markUnreachable(tile);
        return Step::Abort;
    }
    tap(at);
    return Step::Again;
}

// Press, move and release use the same finger id, which makes them phases of a single touch; each
// press needs its release before the next one.
void PlayerHands::press(Point at) {
    platform::Director::getInstance()->getTouchDispatcher()->handleDesignTouches(Phase::Began,
                                                                                 {kFinger}, {at});
}

void PlayerHands::moveTo(Point at) {
    platform::Director::getInstance()->getTouchDispatcher()->handleDesignTouches(Phase::Moved,
                                                                                 {kFinger}, {at});
}

void PlayerHands::release(Point at) {
    platform::Director::getInstance()->getTouchDispatcher()->handleDesignTouches(Phase::Ended,
                                                                                 {kFinger}, {at});
}

// Both phases go out in the same call with no move between them, so the touch cannot turn into a
// drag.
void PlayerHands::tap(Point at) {
    press(at);
    release(at);
}

// Worked out afresh each time, as the place's map point is fixed but its point on the screen
// changes when the map scrolls.
Point PlayerHands::tileOnScreen(int tile) const {
    platform::TMXTiledMap* map = view_.battle()->getgameLayer()->getcurrMap();
    return map->convertToWorldSpace(view_.tiles().at(static_cast<std::size_t>(tile)).centre);
}

// Tries the centre, then the four sides, then the four corners, and takes the first point that is
// on the screen and clear of buttons. The offset is added in map points, so it follows the map's
// scale. When none will do, out is left as it was.
bool PlayerHands::tapPoint(int tile, Point& out) const {
    platform::TMXTiledMap* map = view_.battle()->getgameLayer()->getcurrMap();
    const Point centre = view_.tiles().at(static_cast<std::size_t>(tile)).centre;
    const float d = kInsideTile;
    for (Point offset : {Point(0, 0), Point(d, 0), Point(-d, 0), Point(0, d), Point(0, -d),
                         Point(d, d), Point(-d, d), Point(d, -d), Point(-d, -d)}) {
        Point at = map->convertToWorldSpace(centre + offset);
        if (insideScreen(at) && offTheButtons(at)) {
            out = at;
            return true;
        }
    }
    return false;
}

// The HUD's buttons lie on the same screen as the map, so a point inside one of them is no use for
// tapping a place. Absent or hidden buttons do not count.
bool PlayerHands::offTheButtons(Point at) const {
    GameUILayer* hud = view_.battle()->getgameUILayer();
    std::vector<const platform::Node*> buttons = {hud->getStartButton(), hud->getSpeedButton(),
                                                  hud->getPauseButton()};
    if (platform::Menu* tools = hud->getToolMenu()) {
        for (const auto& item : tools->getChildren()) {
            buttons.push_back(item.get());
        }
    }
    return std::none_of(buttons.begin(), buttons.end(), [&](const platform::Node* button) {
        return button && isShown(button) && onScreen(button).containsPoint(at);
    });
}

// A ring at (300, 200) gives (760, 440). One exactly at the centre gives (200, 200), about 305
// points off and so beyond its radius of 212.
Point PlayerHands::awayFrom(Point ring) const {
    // The screen's quarter farthest from the ring, clear of the corners' buttons.
    return Point(ring.x < kScreenCentre.x ? kScreenWidth - 200 : 200,
                 ring.y < kScreenCentre.y ? kScreenHeight - 200 : 200);
}
