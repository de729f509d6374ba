#include "Classes/replay/BattleRecorder.h"

#include <cstdio>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleSaves.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayLines.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/Random.h"
#include "platform/core/String.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Director;

namespace {

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

} // namespace

BattleRecorder::BattleRecorder(std::string path) : path_(std::move(path)) {
    // Made at once, so that a file that cannot be written is told before any battle.
    std::string error;
    if (!writer_.open(path_, error)) {
        reportFailure(error);
    }
    Director* director = Director::getInstance();
    director->addFrameObserver(this);
    // A file holds only points a screen shows; the replay keeps to the same area.
    director->getTouchDispatcher()->setDesignArea(
        platform::Rect(platform::Point(), director->getDesignResolutionSize()));
    director->getTouchDispatcher()->setObserver([this](platform::TouchDispatcher::Phase phase,
                                                       const std::vector<int>& ids,
                                                       const std::vector<platform::Point>& points) {
        ReplayInput input;
        input.kind = ReplayInput::Kind::Touch;
        input.phase = phase;
        input.ids = ids;
        input.points = points;
        note(input);
    });
    director->getTouchDispatcher()->setZoomObserver(
        [this](const platform::Point& around, float factor) {
            ReplayInput input;
            input.kind = ReplayInput::Kind::Zoom;
            input.points.push_back(around);
            input.factor = factor;
            note(input);
        });
    director->getKeypadDispatcher()->setObserver([this](platform::KeypadDispatcher::Key key) {
        ReplayInput input;
        input.kind = ReplayInput::Kind::Key;
        input.key = key;
        note(input);
    });
}

BattleRecorder::~BattleRecorder() {
    finish();
    Director* director = Director::getInstance();
    director->removeFrameObserver(this);
    director->getTouchDispatcher()->setObserver(nullptr);
    director->getTouchDispatcher()->setZoomObserver(nullptr);
    director->getTouchDispatcher()->setDesignArea(std::nullopt);
    director->getKeypadDispatcher()->setObserver(nullptr);
}

void BattleRecorder::finish() {
    if (recording_) {
        end("quit");
    }
}

void BattleRecorder::frameWillRun() {
    inFrame_ = true;
    if (failed_) {
        return;
    }
    GameBLL* held = KoSystem::sharedKoSystem()->getgameBLL();
    if (held && held != battle_.get()) {
        if (recording_) {
            end("replaced");
        }
        begin(held);
    }
}

void BattleRecorder::frameDidRun() {
    inFrame_ = false;
    if (!recording_) {
        return;
    }
    lastDigest_ = BattleDigest::of(battle_.get());
    digests_.push_back(lastDigest_);
    ++frame_;
    if (digests_.size() == ReplayLines::kDigestsPerLine) {
        flushDigests();
    }
    GameUILayer* hud = battle_->getgameUILayer();
    platform::Node* popup = hud ? hud->getChildByTag(GameBLL::kEndPopupTag) : nullptr;
    if (popup) {
        end(dynamic_cast<WinLayer*>(popup) ? "won" : "lost");
    } else if (recording_ && Director::getInstance()->getRunningScene() != scene_.get()) {
        end("left");
    }
}

void BattleRecorder::begin(GameBLL* battle) {
    battle_ = battle;
    scene_ = battle->getgameLayer() ? battle->getgameLayer()->getParent() : nullptr;
    frame_ = 0;
    lastDigest_ = 0;
    digests_.clear();

    std::string error;
    // The file holds one battle: a later battle starts it anew.
    if (!writer_.isOpen() && !writer_.open(path_, error)) {
        reportFailure(error);
        return;
    }
    ReplayHeader header;
    header.gameVersion = kGameVersion;
    header.contentDigest = BattleDigest::text(ContentDigest::current().value_or(0));
    LevelDataDef* level = battle->getlevel();
    header.level = level ? intOf(level->getLevelID()) : 0;
    header.difficulty = level ? intOf(level->getLevelLv()) : 0;
    header.random = platform::saveRandom48();
    header.saves = BattleSaves::capture();
    recording_ = true;
    write(ReplayLines::header(header));
}

void BattleRecorder::end(const std::string& result) {
    flushDigests();
    ReplayEnd last;
    last.frames = frame_;
    last.digest = lastDigest_;
    last.result = result;
    // A battle that ends before its first frame has nothing to replay; its file has no end
    // and reads as truncated.
    if (frame_ > 0) {
        write(ReplayLines::end(last));
    }
    recording_ = false;
    writer_.close();
}

void BattleRecorder::note(const ReplayInput& input) {
    // What the game itself dispatches during a frame, its replay dispatches again.
    if (inFrame_ || !recording_) {
        return;
    }
    ReplayInput numbered = input;
    numbered.frame = frame_;
    write(ReplayLines::input(numbered));
}

void BattleRecorder::flushDigests() {
    if (!digests_.empty()) {
        write(ReplayLines::digests(frame_ - digests_.size(), digests_));
    }
    digests_.clear();
}

void BattleRecorder::write(const std::string& line) {
    std::string error;
    if (recording_ && !writer_.write(line, error)) {
        reportFailure(error);
    }
}

void BattleRecorder::reportFailure(const std::string& error) {
    failed_ = true;
    recording_ = false;
    writer_.close();
    std::fprintf(stderr,
                 "ramparts: cannot write the recording %s (%s); the game goes on without it\n",
                 path_.c_str(), error.c_str());
}
