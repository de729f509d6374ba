/*
 * Checks that the money, tools and skills held by PlayerBLL reach kPlayBaseData2.plist as they
 * change and come back after a restart. Tests change the wallet through the singleton and then
 * compare three views: its answers, the log and the file. The first call to sharePlayerBLL loads
 * or creates the save, so hand-written saves and log captures have to come before it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "Classes/defs/SkillDef.h"
#include "Classes/defs/ToolsDef.h"
#include "Classes/save/PlayerBLL.h"
#include "SaveFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

using platform::String;
using Entries = std::map<std::string, std::string>;

namespace {

// The ID is all the wallet needs to find a count: tool(2) is stored under ToolsKey2.
ToolsDef* tool(int id) {
    ToolsDef* def = ToolsDef::create();
    def->setToolsID(String::createWithFormat("%d", id));
    return def;
}

// Skills use their own prefix, so skill(1) and tool(1) never share a count.
SkillDef* skill(int id) {
    SkillDef* def = SkillDef::create();
    def->setSkillID(String::createWithFormat("%d", id));
    return def;
}

class Wallet : public SaveFixture {
protected:
    // A file that can't be read gives an empty map, which differs from a new wallet, as that
    // already holds kMoney "0".
    Entries walletFile() const {
        Entries entries;
        if (platform::Dictionary* dict = savedFile("kPlayBaseData2.plist")) {
            for (const auto& [key, value] : dict->entries()) {
                auto* text = dynamic_cast<String*>(value.get());
                entries[key] = text ? text->getString() : "<not text>";
            }
        }
        return entries;
    }
};

} // namespace

TEST_F(Wallet, FirstRunHoldsNothing) {
    // Started before the first use, because creating the wallet logs the balance.
    platform::LogCapture capture;
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    EXPECT_TRUE(capture.contains("money0"));
    // Tools and skills have no entry until they are first changed; the queries below answer 0 for
    // a missing key.
    EXPECT_EQ(walletFile(), (Entries{{"kMoney", "0"}}));
    EXPECT_EQ(wallet->queryPlayerMoney(), 0);
    EXPECT_EQ(wallet->getPlayer()->getMoney()->getString(), "0");
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(wallet->queryPlayerStore(tool(id)), 0);
        EXPECT_EQ(wallet->queryPlayerSkill(skill(id)), 0);
    }
}

TEST_F(Wallet, MoneyArithmeticIsSavedAtOnce) {
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    EXPECT_EQ(wallet->addPlayMoney(5), 5);
    // Started after the first addition, so it holds the log of the second: 5 + 3 = 8.
    platform::LogCapture capture;
    EXPECT_EQ(wallet->addPlayMoney(3), 8);
    EXPECT_TRUE(capture.contains("money8"));
    EXPECT_EQ(walletFile(), (Entries{{"kMoney", "8"}}));
    EXPECT_EQ(wallet->addPlayMoney(-8), 0);
    // No lower bound: callers check the balance before they spend.
    EXPECT_EQ(wallet->addPlayMoney(-2), -2);
    EXPECT_EQ(walletFile()["kMoney"], "-2");
    EXPECT_EQ(wallet->getPlayer()->getMoney()->getString(), "-2");
}

TEST_F(Wallet, ToolsAndSkillsCountUnderTheirOwnKeys) {
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    wallet->addPlayStore(tool(1), 1);
    wallet->addPlayStore(tool(2), 3);
    wallet->addPlaySkill(skill(1), 1);
    EXPECT_EQ(
        walletFile(),
        (Entries{{"kMoney", "0"}, {"ToolsKey1", "1"}, {"ToolsKey2", "3"}, {"SkillKey1", "1"}}));
    EXPECT_EQ(wallet->queryPlayerStore(tool(1)), 1);
    EXPECT_EQ(wallet->queryPlayerStore(tool(2)), 3);
    EXPECT_EQ(wallet->queryPlayerSkill(skill(1)), 1);
    EXPECT_EQ(wallet->queryPlayerSkill(skill(2)), 0);

    wallet->addPlayStore(tool(1), -1); // the last one used up: the key stays, at "0"
    EXPECT_EQ(walletFile()["ToolsKey1"], "0");
    EXPECT_EQ(wallet->queryPlayerStore(tool(1)), 0);
    EXPECT_EQ(wallet->queryPlayerSkill(skill(1)), 1);
}

TEST_F(Wallet, TheWalletSurvivesARestart) {
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    wallet->addPlayMoney(12);
    wallet->addPlayStore(tool(4), 2);
    wallet->addPlaySkill(skill(7), 1);
    restart();
    // The old pointer belongs to the singleton that restart() dropped.
    wallet = PlayerBLL::sharePlayerBLL();
    EXPECT_EQ(wallet->queryPlayerMoney(), 12);
    EXPECT_EQ(wallet->queryPlayerStore(tool(4)), 2);
    EXPECT_EQ(wallet->queryPlayerSkill(skill(7)), 1);
}

TEST_F(Wallet, StoredValuesReadByTheIntegerForm) {
    struct Case {
        const char* money;
        const char* tools;
        int moneyRead;
        int toolsRead;
    };
    // Reading takes the leading integer and stops at the first character that doesn't fit: "12abc"
    // gives 12, "3.9" gives 3 and "0x10" gives 0. A leading space is skipped. An empty kMoney
    // still counts as a usable save, since the -1 beside it is read.
    for (Case c : {Case{"abc", "x", 0, 0},
                   {"12abc", "3.9", 12, 3},
                   {"", "-1", 0, -1},
                   {" 7", "0x10", 7, 0}}) {
        saves.write("kPlayBaseData2.plist",
                    plist(std::string("<key>kMoney</key><string>") + c.money +
                          "</string><key>ToolsKey1</key><string>" + c.tools + "</string>"));
        // Makes the next use load the file just written.
        restart();
        PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
        EXPECT_EQ(wallet->queryPlayerMoney(), c.moneyRead) << c.money;
        EXPECT_EQ(wallet->queryPlayerStore(tool(1)), c.toolsRead) << c.tools;
    }
}

TEST_F(Wallet, SumsStayWithinTheIntegerRange) {
    // Written before the wallet is first used, so no restart is needed.
    saves.write("kPlayBaseData2.plist", plist("<key>kMoney</key><string>2147483647</string>"
                                              "<key>SkillKey1</key><string>-99999999999</string>"));
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    // One more than the largest int stays at INT_MAX and doesn't wrap to a negative balance.
    EXPECT_EQ(wallet->addPlayMoney(1), INT_MAX);
    wallet->addPlaySkill(skill(1), -1);
    // The stored -99999999999 is already below the int range, and taking one more away still
    // leaves INT_MIN.
    EXPECT_EQ(wallet->queryPlayerSkill(skill(1)), INT_MIN);
}

TEST_F(Wallet, AnUnusableSaveIsKeptAsideAndTheWalletStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A save counts as unusable when it can't be parsed or when kMoney is missing or not text. The
    // third case holds four of tool 1, and these are given up too: the query below must answer 0.
    for (const Case& c : {
             Case{"empty file", ""},
             Case{"not a property list", "{\"kMoney\": 900}"},
             Case{"no kMoney", plist("<key>ToolsKey1</key><string>4</string>")},
             Case{"kMoney not text", plist("<key>kMoney</key><array/>")},
         }) {
        SCOPED_TRACE(c.what);
        // Clears the copy kept in the pass before, so the new one gets the plain ".corrupt" name.
        std::filesystem::remove(saves.file("kPlayBaseData2.plist.corrupt"));
        saves.write("kPlayBaseData2.plist", c.bytes);
        restart();
        platform::LogCapture capture;
        PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
        EXPECT_EQ(saves.read("kPlayBaseData2.plist.corrupt"), c.bytes);
        EXPECT_TRUE(capture.contains("kept as " + saves.file("kPlayBaseData2.plist.corrupt")));
        EXPECT_EQ(wallet->queryPlayerMoney(), 0);
        EXPECT_EQ(wallet->queryPlayerStore(tool(1)), 0);
        EXPECT_EQ(walletFile(), (Entries{{"kMoney", "0"}}));
    }
}

TEST_F(Wallet, AFailedWriteIsLoggedAndTheWalletStaysInMemory) {
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    // This balance is saved while the folder works, and is what the file must still hold at the
    // end.
    wallet->addPlayMoney(5);
    saves.write("blocker", "");
    platform::FileUtils::shared().setWritablePath(saves.file("blocker") + "/saves/");
    platform::LogCapture capture;
    EXPECT_EQ(wallet->addPlayMoney(3), 8);
    // Neither this nor the addition before it can be written, yet both must show in the answers
    // below.
    wallet->addPlayStore(tool(2), 1);
    EXPECT_TRUE(capture.contains("not saved"));
    EXPECT_EQ(wallet->queryPlayerMoney(), 8);
    EXPECT_EQ(wallet->queryPlayerStore(tool(2)), 1);
    EXPECT_EQ(walletFile(), (Entries{{"kMoney", "5"}}));
    // The shared path is put back by hand, as TearDown doesn't do it.
    platform::FileUtils::shared().setWritablePath(saves.folder());
}
