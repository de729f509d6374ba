#pragma once

#include <string>

#include "Classes/defs/SkillDef.h"
#include "Classes/defs/ToolsDef.h"
#include "Classes/save/PlayerObject.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// What the player owns between battles: gold bars, battle tools and skills, kept in
// "kPlayBaseData2.plist" in the writable directory and written again after every change.
// Counts are not bounded below: callers check before they spend.
class PlayerBLL : public platform::Ref {
public:
    static PlayerBLL* sharePlayerBLL();
    // Drops the singleton, so that the next sharePlayerBLL reads the save again as a new
    // process would. For tests.
    static void purgeSharePlayerBLL();

    bool init();

    virtual PlayerObject* getPlayer() const;
    virtual void setPlayer(PlayerObject* value);

    int queryPlayerMoney() const;
    // Adds delta (negative to spend) to the gold bars, saves, and answers the new balance.
    int addPlayMoney(int delta);
    // A purchase of one tool or one skill: when the balance covers `price`, takes the gold bars
    // and adds the item in one write of the save, so that an interruption leaves the purchase
    // wholly made or not made at all, and answers true; otherwise changes nothing and answers
    // false. A negative price is refused with a log line: a purchase never gives gold bars.
    bool buyTool(ToolsDef* tool, int price);
    bool buySkill(SkillDef* skill, int price);
    int queryPlayerStore(ToolsDef* tool) const;
    void addPlayStore(ToolsDef* tool, int delta);
    int queryPlayerSkill(SkillDef* skill) const;
    void addPlaySkill(SkillDef* skill, int delta);
    // Stores the record's money under "kMoney" and writes the save.
    void savePlayData(PlayerObject* record);
    std::string getWritePath(const char* name) const;

private:
    int countForKey(const std::string& key) const;
    void addToCount(const std::string& key, int delta);
    bool purchase(const std::string& key, int price);
    void writeSave() const;

    platform::RefPtr<PlayerObject> player;
    platform::RefPtr<platform::Dictionary> playerData;
};
