/*
 * Holds the gold bars and the tool and skill counts as decimal text in one dictionary, loaded when
 * the singleton is first asked for and written out whole after a change. The balance lives in two
 * places, the player record and that dictionary: reads take it from the record, while addPlayMoney
 * and purchase set both before the write. Counts live only in the dictionary, under keys built
 * from the item's ID.
 */
#include "Classes/save/PlayerBLL.h"

#include <algorithm>
#include <climits>

#include "Classes/save/PlistArchiver.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"

namespace {

constexpr const char* kSaveFile = "kPlayBaseData2.plist";
constexpr const char* kMoneyKey = "kMoney";

PlayerBLL* sharedPlayer = nullptr;

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

// A sum that stays an int however large the stored value a file brought in.
int clampedSum(int value, int delta) {
    // The addition is done in 64 bits because signed int overflow is undefined: 2147483647 plus 1
    // gives 2147483648 here, which is then cut back to 2147483647.
    long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// A null tool, or one without an ID, counts as ID 0 and so uses "ToolsKey0"; ID 3 gives
// "ToolsKey3".
std::string toolKey(ToolsDef* tool) {
    return "ToolsKey" + std::to_string(intOf(tool ? tool->getToolsID() : nullptr));
}

std::string skillKey(SkillDef* skill) {
    return "SkillKey" + std::to_string(intOf(skill ? skill->getSkillID() : nullptr));
}

} // namespace

PlayerBLL* PlayerBLL::sharePlayerBLL() {
    if (!sharedPlayer) {
        sharedPlayer = new PlayerBLL();
        sharedPlayer->init();
    }
    return sharedPlayer;
}

void PlayerBLL::purgeSharePlayerBLL() {
    if (sharedPlayer) {
        sharedPlayer->release();
        sharedPlayer = nullptr;
    }
}

bool PlayerBLL::init() {
    setPlayer(PlayerObject::create());
    // Whichever way the dictionary is obtained, it holds the money as text, which is why the value
    // read back below is used without a null check.
    platform::Dictionary* save = PlistArchiver::usableSave(kSaveFile, kMoneyKey);
    bool firstRun = !save;
    if (firstRun) {
        save = platform::Dictionary::create();
        save->setObject(platform::String::create("0"), kMoneyKey);
    }
    // Must be set before the first write, because writeSave dereferences it.
    playerData = save;
    if (firstRun) {
        writeSave();
    }
    platform::String* money = playerData->valueForKey(kMoneyKey);
    player->setMoney(money);
    platform::log("money%s", money->getCString());
    return true;
}

PlayerObject* PlayerBLL::getPlayer() const {
    return player.get();
}

void PlayerBLL::setPlayer(PlayerObject* value) {
    player = value;
}

int PlayerBLL::queryPlayerMoney() const {
    return intOf(player ? player->getMoney() : nullptr);
}

int PlayerBLL::addPlayMoney(int delta) {
    int balance = clampedSum(queryPlayerMoney(), delta);
    player->setMoney(platform::String::createWithFormat("%d", balance));
    savePlayData(player.get());
    return balance;
}

bool PlayerBLL::buyTool(ToolsDef* tool, int price) {
    return purchase(toolKey(tool), price);
}

bool PlayerBLL::buySkill(SkillDef* skill, int price) {
    return purchase(skillKey(skill), price);
}

int PlayerBLL::queryPlayerStore(ToolsDef* tool) const {
    return countForKey(toolKey(tool));
}

void PlayerBLL::addPlayStore(ToolsDef* tool, int delta) {
    addToCount(toolKey(tool), delta);
}

int PlayerBLL::queryPlayerSkill(SkillDef* skill) const {
    return countForKey(skillKey(skill));
}

void PlayerBLL::addPlaySkill(SkillDef* skill, int delta) {
    addToCount(skillKey(skill), delta);
}

void PlayerBLL::savePlayData(PlayerObject* record) {
    platform::String* money = record ? record->getMoney() : nullptr;
    platform::log("money%s", money ? money->getCString() : "");
    if (money) {
        // A record without money must not drop the key: the save would no longer load.
        playerData->setObject(money, kMoneyKey);
    }
    writeSave();
}

std::string PlayerBLL::getWritePath(const char* name) const {
    return PlistArchiver::filePathArchivedAppendingFileName(name);
}

int PlayerBLL::countForKey(const std::string& key) const {
    return intOf(playerData->valueForKey(key));
}

void PlayerBLL::addToCount(const std::string& key, int delta) {
    int count = clampedSum(countForKey(key), delta);
    playerData->setObject(platform::String::createWithFormat("%d", count), key);
    writeSave();
}

bool PlayerBLL::purchase(const std::string& key, int price) {
    // A negative price would pass the balance test below and raise the balance: 10 less -5 is 15.
    if (price < 0) {
        platform::log("PlayerBLL: refused a negative price of %d gold bars", price);
        return false;
    }
    int balance = queryPlayerMoney();
    if (balance < price) {
        return false;
    }
    // Here the price lies between 0 and the balance, so the subtraction cannot overflow: 50 gold
    // bars at a price of 30 leave 20. Calling addPlayMoney and addToCount instead would write the
    // file twice, and a stop between the two could take the gold without giving the item.
    platform::String* money = platform::String::createWithFormat("%d", balance - price);
    player->setMoney(money);
    platform::log("money%s", money->getCString());
    playerData->setObject(money, kMoneyKey);
    playerData->setObject(platform::String::createWithFormat("%d", clampedSum(countForKey(key), 1)),
                          key);
    writeSave();
    return true;
}

void PlayerBLL::writeSave() const {
    PlistArchiver::writeSave(*playerData, getWritePath(kSaveFile));
}
