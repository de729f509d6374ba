/*
 * Plays a recorded battle again and checks it frame by frame. start() restores saves, language,
 * battle and random state, then registers with the director; from there frameWillRun() delivers
 * the inputs due and frameDidRun() compares the battle's digest with the recorded one.
 * framesPlayed_ ties the two together, as it numbers both the inputs due and the digest to
 * compare. The first difference or the last recorded frame settles the verdict, after which both
 * do nothing.
 */
#include "Classes/replay/ReplayPlayer.h"

#include <cstdio>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleSaves.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/Random.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"

using platform::Director;

ReplayPlayer::ReplayPlayer(ReplayRecord record) : record_(std::move(record)) {}

ReplayPlayer::~ReplayPlayer() {
    Director::getInstance()->removeFrameObserver(this);
    // The design area is given back only if start() got as far as setting it.
    if (started_) {
        Director::getInstance()->getTouchDispatcher()->setDesignArea(std::nullopt);
    }
}

bool ReplayPlayer::start(std::string& error) {
    // The saves go first, so that the battle made below starts from the recorded towers and stock.
    // A failure returns before the language, the battle or the random state is touched.
    if (!BattleSaves::restore(record_.header.saves, error)) {
        return false;
    }
    // The battle is laid out in its own language, or a recorded touch may miss its button.
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    if (language->getLanguage() != record_.header.language) {
        language->setLanguage(record_.header.language);
    }
    startBattleQuickly(record_.header.level, record_.header.difficulty);
    // The recording took the state at the start of the battle's first frame, after the battle
    // was made: whatever the making drew is drawn again, and the frames start alike.
    platform::restoreRandom48(record_.header.random);
    Director* director = Director::getInstance();
    // Recorded points are delivered as design coordinates, so the area spans the whole design
    // resolution from the origin.
    director->getTouchDispatcher()->setDesignArea(
        platform::Rect(platform::Point(), director->getDesignResolutionSize()));
    director->addFrameObserver(this);
    started_ = true;
    return true;
}

void ReplayPlayer::frameWillRun() {
    if (!started_ || verdict_ != Verdict::Playing) {
        return;
    }
    // An input's number is the count of frames run before it. With two frames played, inputs
    // numbered 2, 2 and 3 give two deliveries in recorded order, and the third waits for the next
    // frame.
    while (nextInput_ < record_.inputs.size() &&
           record_.inputs[nextInput_].frame <= framesPlayed_) {
        deliver(record_.inputs[nextInput_++]);
    }
}

void ReplayPlayer::frameDidRun() {
    if (!started_ || verdict_ != Verdict::Playing) {
        return;
    }
    replayedDigest_ = BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL());
    // `frame` is the index of the frame just run and framesPlayed_ the new count: after the first
    // frame, digest 0 is compared and the count is 1. The record must hold a digest for each frame
    // up to end.frames.
    const std::uint64_t frame = framesPlayed_++;
    if (replayedDigest_ != record_.digests[frame]) {
        // Kept for report(), which looks up the recorded digest by this index.
        differingFrame_ = frame;
        settle(Verdict::Differs);
    } else if (framesPlayed_ == record_.end.frames) {
        settle(Verdict::Matches);
    }
}

void ReplayPlayer::deliverRest() {
    // Inputs that came after the last frame are still undelivered: in a record of 100 frames they
    // are numbered 100, but the verdict settles once frame 99 has run, and frameWillRun() then
    // returns early. After a difference they are not delivered, as the battle is no longer the
    // recorded one.
    if (verdict_ != Verdict::Matches) {
        return;
    }
    while (nextInput_ < record_.inputs.size()) {
        deliver(record_.inputs[nextInput_++]);
    }
}

void ReplayPlayer::deliver(const ReplayInput& input) {
    Director* director = Director::getInstance();
    if (input.kind == ReplayInput::Kind::Key) {
        director->getKeypadDispatcher()->dispatchKey(input.key);
        return;
    }
    if (input.kind == ReplayInput::Kind::Zoom) {
        if (!input.points.empty()) {
            director->getTouchDispatcher()->handleDesignZoom(input.points[0], input.factor);
        }
        return;
    }
    // touchesDown_ holds the last point of each finger still down: began and moved set it, ended
    // and cancelled remove it. It is brought up to date before the dispatcher hears of the touch.
    for (std::size_t i = 0; i < input.ids.size() && i < input.points.size(); ++i) {
        if (input.phase == platform::TouchDispatcher::Phase::Ended ||
            input.phase == platform::TouchDispatcher::Phase::Cancelled) {
            touchesDown_.erase(input.ids[i]);
        } else {
            touchesDown_[input.ids[i]] = input.points[i];
        }
    }
    director->getTouchDispatcher()->handleDesignTouches(input.phase, input.ids, input.points);
}

void ReplayPlayer::settle(Verdict verdict) {
    // Set before the callback runs, so that the callback can already call report() or
    // deliverRest() and find the final verdict.
    verdict_ = verdict;
    if (onFinished_) {
        onFinished_(*this);
    }
}

std::string ReplayPlayer::report() const {
    char line[256];
    switch (verdict_) {
    case Verdict::Matches:
        // Game time counts 60 frames to the second, whatever the replay's real speed: 150 frames
        // read as 2.5 s.
        std::snprintf(line, sizeof line,
                      "replay matches the recording: %llu frames (%.1f s of game time), final "
                      "digest %s",
                      static_cast<unsigned long long>(framesPlayed_), framesPlayed_ / 60.0,
                      BattleDigest::text(record_.end.digest).c_str());
        break;
    case Verdict::Differs:
        std::snprintf(line, sizeof line,
                      "replay differs from the recording at frame %llu: recorded %s, replayed %s",
                      static_cast<unsigned long long>(differingFrame_),
                      BattleDigest::text(record_.digests[differingFrame_]).c_str(),
                      BattleDigest::text(replayedDigest_).c_str());
        break;
    case Verdict::Playing:
        std::snprintf(line, sizeof line, "replay still playing at frame %llu",
                      static_cast<unsigned long long>(framesPlayed_));
        break;
    }
    return line;
}
