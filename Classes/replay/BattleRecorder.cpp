/*
 * Records battles as a start header, numbered inputs, one digest per frame and an end, and hands
 * all of it to a list of sinks. The director's frame callbacks drive it: before a frame it looks
 * for a new battle, after the frame it takes the digest and checks whether the battle is over.
 * Inputs arrive between frames through observers on the touch and key dispatchers and get the
 * number of frames completed so far. Holding the recorder pauses all this without ending the
 * recording.
 */
#include "Classes/replay/BattleRecorder.h"

#include <algorithm>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleSaves.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/RecordingFile.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/Random.h"
#include "platform/core/String.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Director;

namespace {

// A level record may lack the text; that counts as 0.
int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

} // namespace

BattleRecorder::BattleRecorder() {
    Director::getInstance()->addFrameObserver(this);
    watchInput();
}

BattleRecorder::BattleRecorder(std::string path) : BattleRecorder() {
    auto file = std::make_unique<RecordingFile>(std::move(path));
    // A borrowed pointer, taken before ownership moves into the sink list; hasFailed needs it to
    // ask the file itself.
    file_ = file.get();
    addSink(std::move(file));
}

BattleRecorder::~BattleRecorder() {
    // Comes first so that the sinks still learn of the end. The observers are then removed because
    // they hold this object's address.
    finish();
    Director* director = Director::getInstance();
    director->removeFrameObserver(this);
    director->getTouchDispatcher()->setObserver(nullptr);
    director->getTouchDispatcher()->setZoomObserver(nullptr);
    director->getTouchDispatcher()->setDesignArea(std::nullopt);
    director->getKeypadDispatcher()->setObserver(nullptr);
}

void BattleRecorder::watchInput() {
    Director* director = Director::getInstance();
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

// A sink added during a recording is not sent the header, so add sinks before the battle starts.
void BattleRecorder::addSink(std::unique_ptr<RecordingSink> sink) {
    sinks_.push_back(std::move(sink));
}

// With no sinks, or none alive, this is false even while a battle is being followed.
bool BattleRecorder::isRecording() const {
    return recording_ && std::any_of(sinks_.begin(), sinks_.end(),
                                     [](const auto& sink) { return sink->alive(); });
}

bool BattleRecorder::hasFailed() const {
    return file_ && file_->hasFailed();
}

void BattleRecorder::finish() {
    // A recording that has already ended is left alone, so the destructor may follow an explicit
    // call.
    if (recording_) {
        end("quit");
    }
}

// While held, neither frames nor inputs are counted, so the numbering goes on where it stopped.
void BattleRecorder::hold(bool held) {
    held_ = held;
    if (!held) {
        // A replay played meanwhile let go of the area when it went.
        watchInput();
    }
}

// Takes up an earlier recording in a battle already set up. Remembering the battle here keeps
// frameWillRun from seeing it as new and starting over with a fresh header.
void BattleRecorder::carryOn(GameBLL* battle, const ReplayRecord& record) {
    if (recording_) {
        end("replaced");
    }
    battle_ = battle;
    scene_ = battle->getgameLayer() ? battle->getgameLayer()->getParent() : nullptr;
    // There is one digest per recorded frame, so after 600 of them the next input is numbered 600.
    frame_ = record.digests.size();
    lastDigest_ = record.digests.empty() ? 0 : record.digests.back();
    recording_ = true;
    for (const auto& sink : sinks_) {
        sink->carryOn(record);
    }
}

void BattleRecorder::frameWillRun() {
    // Set even while held, so that the flag is right whenever the hold ends.
    inFrame_ = true;
    if (held_) {
        return;
    }
    GameBLL* held = KoSystem::sharedKoSystem()->getgameBLL();
    // The battle stays remembered after its recording ends, so a finished battle still held by the
    // system is not recorded a second time.
    if (held && held != battle_.get()) {
        if (recording_) {
            end("replaced");
        }
        begin(held);
    }
}

void BattleRecorder::frameDidRun() {
    inFrame_ = false;
    if (!recording_ || held_) {
        return;
    }
    // The digest is taken after the frame's work and before the count goes up. The sinks get it
    // before the end is looked for, so the deciding frame is part of the recording.
    lastDigest_ = BattleDigest::of(battle_.get());
    ++frame_;
    const int wave = battle_->model().wave();
    for (const auto& sink : sinks_) {
        sink->frame(lastDigest_, wave);
    }
    GameUILayer* hud = battle_->getgameUILayer();
    platform::Node* popup = hud ? hud->getChildByTag(GameBLL::kEndPopupTag) : nullptr;
    if (popup) {
        // Won and lost popups share one tag; the type tells them apart, and whatever is not a
        // WinLayer counts as lost.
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

    ReplayHeader header;
    header.gameVersion = kGameVersion;
    // Without a content digest the header carries "00000000".
    header.contentDigest = BattleDigest::text(ContentDigest::current().value_or(0));
    LevelDataDef* level = battle->getlevel();
    header.level = level ? intOf(level->getLevelID()) : 0;
    header.difficulty = level ? intOf(level->getLevelLv()) : 0;
    header.language = LanguageBLL::sharedLanguageBLL()->getLanguage();
    // The generator's state is saved before the first recorded frame runs, so that a replay can
    // draw the same numbers.
    header.random = platform::saveRandom48();
    header.saves = BattleSaves::capture();
    recording_ = true;
    for (const auto& sink : sinks_) {
        sink->begin(header);
    }
}

void BattleRecorder::end(const std::string& result) {
    ReplayEnd last;
    last.frames = frame_;
    last.digest = lastDigest_;
    last.result = result;
    // Cleared before the sinks are told, so a call to finish made from a sink would not end the
    // recording twice.
    recording_ = false;
    for (const auto& sink : sinks_) {
        sink->end(last);
    }
}

void BattleRecorder::note(const ReplayInput& input) {
    // What the game itself dispatches during a frame, its replay dispatches again.
    if (inFrame_ || !recording_ || held_) {
        return;
    }
    ReplayInput numbered = input;
    // Input before the first frame has number 0, and input after three completed frames number 3:
    // it belongs ahead of the frame with that index, counted from 0.
    numbered.frame = frame_;
    for (const auto& sink : sinks_) {
        sink->input(numbered);
    }
}
