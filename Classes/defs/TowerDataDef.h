/*
 * Declares the data record of one tower kind, the link between its definition file and the code
 * that builds on it. The reader fills a fresh record through the setters, and consumers query it
 * through the getters. The members stay in step with the key table in TowerDataDefBLL: a value
 * without a row there is not filled by loading.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one tower kind, as the file writes them; each consumer
// converts a value where it uses it. A missing key leaves its field empty.
class TowerDataDef : public platform::Ref {
public:
    // Gives a record without values; use TowerDataDefBLL::createWithFile for one filled from a
    // file.
    static TowerDataDef* create();
    bool init();

    virtual platform::String* getTowerName() const;
    virtual void setTowerName(platform::String* value);
    virtual platform::String* getAttDef() const;
    virtual void setAttDef(platform::String* value);
    virtual platform::String* getCreateTime() const;
    virtual void setCreateTime(platform::String* value);
    virtual platform::String* getSaleRotePrice() const;
    virtual void setSaleRotePrice(platform::String* value);
    // Separate from TowerName: each has its own key and field, and neither stands in for the other
    // when it is missing.
    virtual platform::String* getName() const;
    virtual void setName(platform::String* value);
    virtual platform::String* getDescText() const;
    virtual void setDescText(platform::String* value);
    virtual platform::String* getLevelPrice() const;
    virtual void setLevelPrice(platform::String* value);
    virtual platform::String* getSkillRote() const;
    virtual void setSkillRote(platform::String* value);
    virtual platform::String* getUpLevelPrice() const;
    virtual void setUpLevelPrice(platform::String* value);
    // Easily confused with AttackRange, as AttFreqRote is with AttFreq and AttPowerRote with
    // AttPower. Each is a value of its own, and swapping two of them still compiles.
    virtual platform::String* getAttackRangeRote() const;
    virtual void setAttackRangeRote(platform::String* value);
    virtual platform::String* getAttTime() const;
    virtual void setAttTime(platform::String* value);
    virtual platform::String* getAttackRange() const;
    virtual void setAttackRange(platform::String* value);
    virtual platform::String* getEnemySpeed() const;
    virtual void setEnemySpeed(platform::String* value);
    virtual platform::String* getAttFreqRote() const;
    virtual void setAttFreqRote(platform::String* value);
    virtual platform::String* getCurrLevel() const;
    virtual void setCurrLevel(platform::String* value);
    virtual platform::String* getAttTarget() const;
    virtual void setAttTarget(platform::String* value);
    virtual platform::String* getAttPowerRote() const;
    virtual void setAttPowerRote(platform::String* value);
    virtual platform::String* getAttPower() const;
    virtual void setAttPower(platform::String* value);
    virtual platform::String* getAttFreq() const;
    virtual void setAttFreq(platform::String* value);
    // Text and not a bool: a pointer that is not null shows only that a value was set, so a stored
    // "0" would also pass a plain pointer test. Read the contents.
    virtual platform::String* getIsSky() const;
    virtual void setIsSky(platform::String* value);

private:
    // The fields release their strings when the record is destroyed. Code that needs a string for
    // longer must hold a reference itself.
    platform::RefPtr<platform::String> TowerName;
    platform::RefPtr<platform::String> AttDef;
    platform::RefPtr<platform::String> CreateTime;
    platform::RefPtr<platform::String> SaleRotePrice;
    platform::RefPtr<platform::String> Name;
    platform::RefPtr<platform::String> DescText;
    platform::RefPtr<platform::String> LevelPrice;
    platform::RefPtr<platform::String> SkillRote;
    platform::RefPtr<platform::String> UpLevelPrice;
    platform::RefPtr<platform::String> AttackRangeRote;
    platform::RefPtr<platform::String> AttTime;
    platform::RefPtr<platform::String> AttackRange;
    platform::RefPtr<platform::String> EnemySpeed;
    platform::RefPtr<platform::String> AttFreqRote;
    platform::RefPtr<platform::String> CurrLevel;
    platform::RefPtr<platform::String> AttTarget;
    platform::RefPtr<platform::String> AttPowerRote;
    platform::RefPtr<platform::String> AttPower;
    platform::RefPtr<platform::String> AttFreq;
    platform::RefPtr<platform::String> IsSky;
};
