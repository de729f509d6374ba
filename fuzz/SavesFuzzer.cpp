// The saves as the game loads them at start: the input is the level progress, the wallet and
// the settings file, in that order, separated by NUL bytes (a part not there is a first run).
// What was loaded must come back the same after the game has written it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "FuzzSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/RefPtr.h"
#include "platform/core/SaveFolder.h"
#include "platform/core/Settings.h"
#include "platform/core/String.h"

namespace {

// The order is the rule: the first part of the input goes to the first name, and so on, so
// reordering the names changes what every saved input means.
const char* const kFiles[] = {"kLevelData.plist", "kPlayBaseData2.plist", "settings.plist"};

// The content's tools and skills, whose counts the wallet keeps; read once.
const std::vector<platform::RefPtr<ToolsDef>>& tools() {
    // Filled on the first call, which comes after the entry point has set the resource root these
    // relative paths need. The RefPtrs keep the records alive through the pool drain that ends
    // each reading.
    static const std::vector<platform::RefPtr<ToolsDef>> records = [] {
        std::vector<platform::RefPtr<ToolsDef>> all;
        for (int tool = 1; tool <= 4; ++tool) {
            std::string file = "data/modelData/Tools" + std::to_string(tool) + ".plist";
            all.emplace_back(ToolsDefBLL::create()->createWithFile(file.c_str()));
        }
        return all;
    }();
    return records;
}

const std::vector<platform::RefPtr<SkillDef>>& skills() {
    // Kept for the whole run in the same way as the tools, numbered 1 to 16.
    static const std::vector<platform::RefPtr<SkillDef>> records = [] {
        std::vector<platform::RefPtr<SkillDef>> all;
        for (int skill = 1; skill <= 16; ++skill) {
            std::string file = "data/modelData/Skill" + std::to_string(skill) + ".plist";
            all.emplace_back(SkillDefBLL::create()->createWithFile(file.c_str()));
        }
        return all;
    }();
    return records;
}

// Everything the game reads from the three files, as text.
std::string whatTheGameSees() {
    // The shared objects are dropped and the settings reloaded before anything is asked. Otherwise
    // a second call could repeat what the first left in memory instead of what the files hold.
    for (auto purge : {LevelBLL::purgeSharedLevelBLL, PlayerBLL::purgeSharePlayerBLL,
                       SoundBLL::purgeSharedSound}) {
        purge();
    }
    platform::Settings::shared().reload();
    std::string seen;
    SoundBLL* sound = SoundBLL::sharedSound();
    seen += std::to_string(sound->isMusicMute()) + std::to_string(sound->isSoundMute()) + ";";
    seen += std::to_string(platform::Settings::shared().getIntegerForKey("KActiveLevel")) + ";";

    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    seen += std::to_string(levels->currCompleteLevel()) + "/" +
            std::to_string(levels->readPathAnimate()) + ";";
    for (int level = 1; level <= LevelBLL::kLevelCount; ++level) {
        int hardest = levels->getMaxLevelLv(level);
        int best = levels->getMaxLevelStar(level);
        // Checked before both are added without a separator: each is one digit, so hardest 3 with
        // best 2 reads "32" and cannot be mistaken for another pair.
        if (hardest < 1 || hardest > 3 || best < 0 || best > 3) {
            fuzz_support::fail("a level's difficulty or stars outside their range");
        }
        seen += std::to_string(hardest) + std::to_string(best);
        for (int lv = 1; lv <= 3; ++lv) {
            int stars = levels->getLevelComplete(level, LevelLv(lv));
            // A single difficulty may also answer -1, which the best over a level may not.
            if (stars < -1 || stars > 3) {
                fuzz_support::fail("stars outside -1 to 3");
            }
            seen += std::to_string(stars) + ",";
        }
    }
    PlayerBLL* player = PlayerBLL::sharePlayerBLL();
    seen += ";" + std::to_string(player->queryPlayerMoney()) + ";";
    for (const platform::RefPtr<ToolsDef>& tool : tools()) {
        seen += std::to_string(player->queryPlayerStore(tool.get())) + ",";
    }
    for (const platform::RefPtr<SkillDef>& skill : skills()) {
        seen += std::to_string(player->queryPlayerSkill(skill.get())) + ",";
    }
    // Only text is returned, so the objects made while reading can go now rather than pile up over
    // the inputs.
    platform::AutoreleasePool::shared().drain();
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs once per process and must come before the writable path is asked for below.
    static const bool ready = [] {
        platform::FileUtils::shared().setResourceRoot(fuzz_support::contentRoot());
        platform::FileUtils::shared().setWritablePath(fuzz_support::scratchFolder() + "saves");
        platform::AudioEngine::shared().useRecordingBackend();
        return true;
    }();
    (void)ready;
    const std::string folder = platform::FileUtils::shared().getWritablePath();
    // Files of the previous input must not stand in for a part this one leaves out.
    fuzz_support::emptyFolder(folder);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* name : kFiles) {
        std::size_t end = rest.find('\0');
        // An empty part makes no file. "A\0\0B" writes A to the first file, skips the second and
        // writes B to the third. Without a NUL, end is npos and substr takes all that is left.
        if (end != 0 && !rest.empty()) {
            fuzz_support::writeFile(folder + name, rest.substr(0, end));
        }
        if (end == std::string_view::npos) {
            break;
        }
        // Steps over the NUL too; a NUL at the very end leaves nothing, so the next turn writes no
        // file and stops. Bytes after a third NUL are ignored.
        rest.remove_prefix(end + 1);
    }
    // A save killed before its rename, as the start finds it.
    fuzz_support::writeFile(folder + ".kLevelData.plist.Zz09Aa", "<plist><dict><key>kComp");

    platform::LogCapture quiet;
    // Runs after the leftover is planted and before the first load, so the loading starts from a
    // folder already tidied.
    platform::SaveFolder::removeStaleTemporaryFiles(folder);
    std::string first = whatTheGameSees();
    // Purges and loads again, so it sees the files as the first call left them.
    std::string second = whatTheGameSees();
    if (first != second) {
        fuzz_support::fail("what the game loaded changed once it had written it back");
    }
    return 0;
}
