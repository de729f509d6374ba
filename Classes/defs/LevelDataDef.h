#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one level, as the file writes them; each consumer
// converts a value where it uses it. A missing key leaves its field empty.
class LevelDataDef : public platform::Ref {
public:
    static LevelDataDef* create();
    bool init();

    virtual platform::String* getLevelID() const;
    virtual void setLevelID(platform::String* value);
    virtual platform::String* getMapEndPos() const;
    virtual void setMapEndPos(platform::String* value);
    virtual platform::String* getEnemys() const;
    virtual void setEnemys(platform::String* value);
    virtual platform::String* getTitlePathFile() const;
    virtual void setTitlePathFile(platform::String* value);
    virtual platform::String* getLevelLive() const;
    virtual void setLevelLive(platform::String* value);
    virtual platform::String* getLevelName() const;
    virtual void setLevelName(platform::String* value);
    virtual platform::String* getMapPathFile() const;
    virtual void setMapPathFile(platform::String* value);
    virtual platform::String* getMapStartPos() const;
    virtual void setMapStartPos(platform::String* value);
    virtual platform::String* getLevelStar() const;
    virtual void setLevelStar(platform::String* value);
    virtual platform::String* getLevelDesc() const;
    virtual void setLevelDesc(platform::String* value);
    virtual platform::String* getLevelLv() const;
    virtual void setLevelLv(platform::String* value);
    virtual platform::String* getLevelMoney() const;
    virtual void setLevelMoney(platform::String* value);
    // Battle money paid for each enemy of the running wave still on the map when the next
    // wave is called early; the one key a file may leave out (the bonus is then 0).
    virtual platform::String* getEarlyBonus() const;
    virtual void setEarlyBonus(platform::String* value);

private:
    platform::RefPtr<platform::String> LevelID;
    platform::RefPtr<platform::String> MapEndPos;
    platform::RefPtr<platform::String> Enemys;
    platform::RefPtr<platform::String> TitlePathFile;
    platform::RefPtr<platform::String> LevelLive;
    platform::RefPtr<platform::String> LevelName;
    platform::RefPtr<platform::String> MapPathFile;
    platform::RefPtr<platform::String> MapStartPos;
    platform::RefPtr<platform::String> LevelStar;
    platform::RefPtr<platform::String> LevelDesc;
    platform::RefPtr<platform::String> LevelLv;
    platform::RefPtr<platform::String> LevelMoney;
    platform::RefPtr<platform::String> EarlyBonus;
};
