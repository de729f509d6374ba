/*
 * Declares a reference-counted record with one text field per key of an enemy definition. The
 * accessors share one shape, so a loader can list the setters in a table of member pointers and
 * fill the record in a loop. Reading a field gives back the stored object, or null when nothing
 * was stored.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one enemy kind, as the file writes them; each consumer
// converts a value where it uses it. A missing key leaves its field empty.
class EnemyDataDef : public platform::Ref {
public:
    // Gives a new record with every field null.
    static EnemyDataDef* create();
    bool init();

    virtual platform::String* getMoneyDrop() const;
    // Each setter must keep this signature, a void member taking one String pointer, because the
    // loader's field table stores them all as the same member pointer type.
    virtual void setMoneyDrop(platform::String* value);
    virtual platform::String* getArmPathFile() const;
    virtual void setArmPathFile(platform::String* value);
    virtual platform::String* getDiamondDropRote() const;
    virtual void setDiamondDropRote(platform::String* value);
    virtual platform::String* getSpeed() const;
    virtual void setSpeed(platform::String* value);
    virtual platform::String* getEnemyName() const;
    virtual void setEnemyName(platform::String* value);
    virtual platform::String* getIsFly() const;
    virtual void setIsFly(platform::String* value);
    virtual platform::String* getEnemyID() const;
    virtual void setEnemyID(platform::String* value);
    virtual platform::String* getDiamoneMax_Min() const;
    virtual void setDiamoneMax_Min(platform::String* value);
    virtual platform::String* getHeadPathFile() const;
    virtual void setHeadPathFile(platform::String* value);
    virtual platform::String* getBlood() const;
    virtual void setBlood(platform::String* value);
    // Numeric-looking values are texts too, so a consumer must handle null before converting.
    virtual platform::String* getCurrLevel() const;
    virtual void setCurrLevel(platform::String* value);
    virtual platform::String* getHp() const;
    virtual void setHp(platform::String* value);
    virtual platform::String* getDefence() const;
    virtual void setDefence(platform::String* value);

private:
    // The counted references let a text outlive the dictionary it was read from. A new field needs
    // its accessor pair here and a row in the loader's table, or it stays null after loading.
    platform::RefPtr<platform::String> MoneyDrop;
    platform::RefPtr<platform::String> ArmPathFile;
    platform::RefPtr<platform::String> DiamondDropRote;
    platform::RefPtr<platform::String> Speed;
    platform::RefPtr<platform::String> EnemyName;
    platform::RefPtr<platform::String> IsFly;
    platform::RefPtr<platform::String> EnemyID;
    platform::RefPtr<platform::String> DiamoneMax_Min;
    platform::RefPtr<platform::String> HeadPathFile;
    platform::RefPtr<platform::String> Blood;
    platform::RefPtr<platform::String> CurrLevel;
    platform::RefPtr<platform::String> Hp;
    platform::RefPtr<platform::String> Defence;
};
