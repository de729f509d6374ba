#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/lang/Language.h"
#include "Classes/replay/BattleSaves.h"
#include "platform/core/Geometry.h"
#include "platform/core/Random.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"

// One recorded battle, as the replay file (docs/replay-format.md) holds it.

// The layout of the file; a reader refuses any other.
inline constexpr int kReplayFormat = 2;

// What the battle started from.
struct ReplayHeader {
    int format = kReplayFormat;
    std::string gameVersion;
    std::string contentDigest; // eight hex digits (ContentDigest)
    int level = 1;
    int difficulty = 1;
    // The language the battle was shown in: a label's width places the buttons a touch hits.
    Language language = Language::Chinese;
    platform::Random48State random; // at the start of the battle's first frame
    BattleSaves::Files saves;       // the save files that shape a battle
};

// One input event, delivered after `frame` frames of the battle have run: a touch event, a key,
// or a zoom (the wheel) by `factor` around points[0].
struct ReplayInput {
    enum class Kind { Touch, Key, Zoom };
    std::uint64_t frame = 0;
    Kind kind = Kind::Touch;
    platform::TouchDispatcher::Phase phase = platform::TouchDispatcher::Phase::Began;
    std::vector<int> ids;
    std::vector<platform::Point> points; // design points, index for index with ids
    platform::KeypadDispatcher::Key key = platform::KeypadDispatcher::Key::Back;
    float factor = 1;
    bool operator==(const ReplayInput&) const = default;
};

// How the recording ended: after `frames` frames, whose last state had `digest`; `result` is
// "won", "lost", "left" (the player left the battle), "replaced" (another battle began) or
// "quit" (the game ended mid-battle).
struct ReplayEnd {
    std::uint64_t frames = 0;
    std::uint32_t digest = 0;
    std::string result;
};

struct ReplayRecord {
    ReplayHeader header;
    std::vector<ReplayInput> inputs;    // in frame order
    std::vector<std::uint32_t> digests; // the state after each frame, frame 0 first
    ReplayEnd end;
    int wave = 0; // the wave running after the last state, when the file says (a journal does)
};
