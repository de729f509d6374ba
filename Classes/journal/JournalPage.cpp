// The page's hooks into the battle journal (web/page.js and tests/web call them between frames).
#include <emscripten.h>

#include <string>

#include "Classes/battle/GameBLL.h"
#include "Classes/journal/JournalRun.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ReplayRun.h"
#include "Classes/router/KoSystem.h"

// The page is being hidden, closed or frozen, and may be dropped without another frame: the
// journal puts its last frames on a line and asks the page to store it.
extern "C" EMSCRIPTEN_KEEPALIVE void ramparts_journal_sync() {
    JournalRun::sync();
}

// Test hook: the battle being recorded as "FRAMES DIGEST" (the frames the run's recorder has
// counted, and the digest of the battle's state now, as the replay format writes it); "" when
// no battle is being recorded. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ramparts_battle_state() {
    static std::string state;
    state.clear();
    const BattleRecorder& recorder = ReplayRun::recorder();
    GameBLL* battle = KoSystem::sharedKoSystem()->getgameBLL();
    if (recorder.isRecording() && battle) {
        state =
            std::to_string(recorder.frames()) + " " + BattleDigest::text(BattleDigest::of(battle));
    }
    return state.c_str();
}
