#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/journal/BattleJournal.h"
#include "Classes/journal/JournalResume.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/UiText.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/BattleSaves.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayLines.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace {

using platform::Director;

// Under the sanitizers a battle costs ten times as much: a sample of the kills there.
#ifdef __SANITIZE_ADDRESS__
constexpr int kKills = 3;
#else
constexpr int kKills = 200;
#endif

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void deliver(const ReplayInput& input) {
    Director* director = Director::getInstance();
    if (input.kind == ReplayInput::Kind::Key) {
        input.key == platform::KeypadDispatcher::Key::Back
            ? director->getKeypadDispatcher()->dispatchBackClicked()
            : director->getKeypadDispatcher()->dispatchMenuClicked();
        return;
    }
    director->getTouchDispatcher()->handleDesignTouches(input.phase, input.ids, input.points);
}

// A recorded battle, killed at many frames while its journal was kept, carried on at each and
// played on: the state where it was carried on and every state after it must be the
// uninterrupted battle's.
class JournalResumeTest : public testing_support::PackedContentFixture {
protected:
    JournalResumeTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}

    static ReplayExpectations expectations() {
        return {kGameVersion, BattleDigest::text(ContentDigest::current().value_or(0)),
                platform::Size(960, 640)};
    }

    static ReplayRecord recording() {
        std::string error;
        std::optional<ReplayRecord> record = ReplayReader::read(
            "tests/Classes/replay/recordings/level01.jsonl", expectations(), error);
        EXPECT_TRUE(record) << error;
        return record.value_or(ReplayRecord{});
    }

    // As the next start of the game finds things: no battle held, the saves' keepers fresh,
    // time running (a battle left paused froze the director's scheduler).
    static void freshRun() {
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        SoundBLL::purgeSharedSound();
    }

    // Plays the recording as a player would, its inputs between frames, with its journal kept
    // at `path`; `sizes[f]` is the journal's length after f frames, and `text` what it held
    // one frame before the end (the win removes it).
    void keepJournal(const ReplayRecord& record, const std::string& path,
                     std::vector<std::uintmax_t>& sizes, std::string& text) {
        freshRun();
        BattleRecorder recorder;
        recorder.addSink(std::make_unique<BattleJournal>(path));
        std::string error;
        ASSERT_TRUE(BattleSaves::restore(record.header.saves, error)) << error;
        startBattleQuickly(record.header.level, record.header.difficulty);
        platform::restoreRandom48(record.header.random);
        sizes.push_back(0);
        std::size_t next = 0;
        for (std::uint64_t frame = 0; frame < record.end.frames; ++frame) {
            while (next < record.inputs.size() && record.inputs[next].frame <= frame) {
                deliver(record.inputs[next++]);
            }
            stepFrames(1);
            ASSERT_EQ(BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL()),
                      record.digests[frame])
                << "frame " << frame;
            std::error_code missing;
            sizes.push_back(std::filesystem::file_size(path, missing));
            if (frame + 2 == record.end.frames) {
                text = readAll(path);
            }
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << "the win removed the journal";
    }

    // From the frame the battle was carried on at, the recording's own inputs and states, up to
    // `until` frames; the first frame whose state differs, or none.
    std::optional<std::uint64_t> playOn(const ReplayRecord& record, std::size_t inputsDone,
                                        std::uint64_t from, std::uint64_t until) {
        std::size_t next = inputsDone;
        for (std::uint64_t frame = from; frame < until; ++frame) {
            while (next < record.inputs.size() && record.inputs[next].frame <= frame) {
                deliver(record.inputs[next++]);
            }
            stepFrames(1);
            if (BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL()) !=
                record.digests[frame]) {
                return frame;
            }
        }
        return std::nullopt;
    }

    // Reads the journal as the next start does and carries it on; the frame it goes on from.
    std::uint64_t carryOn(const std::string& path, const ReplayRecord& original,
                          BattleRecorder& recorder, std::size_t& inputsDone) {
        freshRun();
        std::string error;
        ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
        std::optional<ReplayRecord> journal =
            ReplayReader::readJournal(path, expectations(), error, refusal);
        EXPECT_TRUE(journal) << error;
        if (!journal || journal->digests.empty()) {
            return 0;
        }
        // The battle played back into the journal's last state (or it is not carried on), and
        // that is the state the battle was in without the kill.
        EXPECT_TRUE(JournalResume::carryOn(*journal, recorder, false, error)) << error;
        const std::uint64_t resumed = journal->digests.size();
        EXPECT_EQ(journal->digests.back(), original.digests[resumed - 1])
            << "the state where the battle goes on, at frame " << resumed;
        inputsDone = journal->inputs.size();
        return resumed;
    }

    ScratchSaveFolder saves;
};

TEST_F(JournalResumeTest, AKilledBattleCarriedOnAtAnyFrameGoesOnAsItWouldHave) {
    const ReplayRecord original = recording();
    ASSERT_GT(original.end.frames, 1000u);
    const std::string path = saves.folder() + "battle-journal.jsonl";
    std::vector<std::uintmax_t> sizes;
    std::string text;
    keepJournal(original, path, sizes, text);
    ASSERT_FALSE(text.empty());

    for (int kill = 0; kill < kKills; ++kill) {
        // Killed after `frame` frames; every other time in the middle of writing a line.
        const std::uint64_t frame = 60 + kill * (original.end.frames - 120) / kKills;
        std::string left = text.substr(0, sizes[frame]);
        if (kill % 2 == 1 && sizes[frame] < text.size()) {
            left += text.substr(sizes[frame], (text.size() - sizes[frame]) / 4 % 90 + 1);
        }
        writeAll(path, left);
        BattleRecorder recorder;
        recorder.addSink(std::make_unique<BattleJournal>(path));
        std::size_t inputsDone = 0;
        const std::uint64_t resumed = carryOn(path, original, recorder, inputsDone);
        ASSERT_GT(resumed, 0u) << "killed after " << frame << " frames";
        EXPECT_LE(resumed, frame);
        EXPECT_GE(resumed + ReplayLines::kDigestsPerLine, frame) << "at most a second is lost";
        EXPECT_EQ(playOn(original, inputsDone, resumed, original.end.frames), std::nullopt)
            << "killed after " << frame << " frames, carried on at " << resumed;
        EXPECT_FALSE(std::filesystem::exists(path)) << "the battle was won, its journal went";
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(JournalResumeTest, ABattleCarriedOnKeepsItsJournalSoThatItCanBeCarriedOnAgain) {
    const ReplayRecord original = recording();
    const std::string path = saves.folder() + "battle-journal.jsonl";
    std::vector<std::uintmax_t> sizes;
    std::string text;
    keepJournal(original, path, sizes, text);
    writeAll(path, text.substr(0, sizes[1500]));

    std::uint64_t resumed = 0;
    {
        BattleRecorder recorder;
        recorder.addSink(std::make_unique<BattleJournal>(path));
        std::size_t inputsDone = 0;
        resumed = carryOn(path, original, recorder, inputsDone);
        ASSERT_GT(resumed, 0u);
        ASSERT_EQ(playOn(original, inputsDone, resumed, resumed + 900), std::nullopt);
        // The game ends here, mid-battle (the recorder goes as the process ends).
    }
    BattleRecorder recorder;
    recorder.addSink(std::make_unique<BattleJournal>(path));
    std::size_t inputsDone = 0;
    EXPECT_EQ(carryOn(path, original, recorder, inputsDone), resumed + 900);
    EXPECT_EQ(playOn(original, inputsDone, resumed + 900, original.end.frames), std::nullopt);
}

TEST_F(JournalResumeTest, CarriedOnForThePlayerTheBattleWaitsBehindThePausePopup) {
    const ReplayRecord original = recording();
    const std::string path = saves.folder() + "battle-journal.jsonl";
    std::vector<std::uintmax_t> sizes;
    std::string text;
    keepJournal(original, path, sizes, text);
    // Past the guided tour of level 1, which keeps the keys to itself.
    writeAll(path, text.substr(0, sizes[original.end.frames - 200]));

    freshRun();
    std::string error;
    ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
    std::optional<ReplayRecord> journal =
        ReplayReader::readJournal(path, expectations(), error, refusal);
    ASSERT_TRUE(journal) << error;
    BattleRecorder recorder;
    recorder.addSink(std::make_unique<BattleJournal>(path));
    ASSERT_TRUE(JournalResume::carryOn(*journal, recorder, true, error)) << error;
    GameBLL* battle = KoSystem::sharedKoSystem()->getgameBLL();
    ASSERT_TRUE(dynamic_cast<PopPauseLayer*>(
        battle->getgameUILayer()->getChildByTag(GameUILayer::kPauseTag)));
    stepSeconds(1);
    const std::uint32_t paused = BattleDigest::of(battle);
    stepSeconds(2);
    EXPECT_EQ(BattleDigest::of(battle), paused) << "nothing moves until the player continues";

    // The pause is the journal's too: carried on again, the battle is paused at the same frame.
    recorder.finish();
    freshRun();
    std::optional<ReplayRecord> again =
        ReplayReader::readJournal(path, expectations(), error, refusal);
    ASSERT_TRUE(again) << error;
    ASSERT_FALSE(again->inputs.empty());
    EXPECT_EQ(again->inputs.back().kind, ReplayInput::Kind::Key);
    EXPECT_EQ(again->inputs.back().key, platform::KeypadDispatcher::Key::Menu);
    EXPECT_EQ(again->inputs.back().frame, journal->digests.size());
    BattleRecorder second;
    second.addSink(std::make_unique<BattleJournal>(path));
    EXPECT_TRUE(JournalResume::carryOn(*again, second, false, error)) << error;
    EXPECT_EQ(BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL()), paused);
}

// A journal's touches hit buttons laid out in its language: the rest of its battle is shown in
// it, whatever the game speaks, and the next screen is in the player's language again.
TEST_F(JournalResumeTest, ABattleGoesOnInItsJournalsLanguageAndTheNextScreenInThePlayers) {
    const ReplayRecord original = recording();
    const std::string path = saves.folder() + "battle-journal.jsonl";
    std::vector<std::uintmax_t> sizes;
    std::string text;
    keepJournal(original, path, sizes, text);
    // As a journal written before its header named the language: played in Chinese.
    text = text.substr(0, sizes[1500]);
    const std::string field = "\"lang\":\"zh\",";
    ASSERT_NE(text.find(field), std::string::npos);
    writeAll(path, text.erase(text.find(field), field.size()));

    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    struct SpeakingAsBefore {
        ~SpeakingAsBefore() {
            platform::Settings::shared().setIntegerForKey(LanguageBLL::kLanguageKey, 0);
            LanguageBLL::purgeSharedLanguage();
        }
    } speakingAsBefore;
    language->chooseLanguage(Language::English);
    ASSERT_NE(language->text(ui_text::kContinueYes), ui_text::kContinueYes.chinese);

    BattleRecorder recorder;
    recorder.addSink(std::make_unique<BattleJournal>(path));
    std::size_t inputsDone = 0;
    platform::LogCapture log;
    const std::uint64_t resumed = carryOn(path, original, recorder, inputsDone);
    ASSERT_GT(resumed, 0u);
    EXPECT_EQ(language->getLanguage(), Language::Chinese);
    EXPECT_TRUE(log.contains("the battle journal's battle goes on in zh, the language it was "
                             "played in; the game speaks en again from the next screen"));
    EXPECT_EQ(playOn(original, inputsDone, resumed, resumed + 600), std::nullopt);
    EXPECT_NE(readAll(path).find(field), std::string::npos) << "the journal names it now";

    startBattleQuickly(1, 1);
    EXPECT_EQ(language->getLanguage(), Language::English) << "the next battle is the player's";
    EXPECT_EQ(language->storedLanguage(), Language::English) << "the setting stays as chosen";
}

TEST_F(JournalResumeTest, AJournalThatDoesNotPlayBackIsRefusedWithOneSentence) {
    ReplayRecord record = recording();
    record.digests.resize(600);
    record.digests[599] ^= 1u;
    record.end = {600, record.digests.back(), "quit"};
    while (!record.inputs.empty() && record.inputs.back().frame >= 600) {
        record.inputs.pop_back();
    }
    freshRun();
    BattleRecorder recorder;
    std::string error;
    EXPECT_FALSE(JournalResume::carryOn(record, recorder, true, error));
    EXPECT_NE(error.find("differs from the recording at frame 599"), std::string::npos) << error;
    EXPECT_FALSE(recorder.isRecording());
}

} // namespace
