#pragma once

#include "platform/core/Ref.h"

// What one world-map button shows: whether its level is open, how its road is drawn and how
// many stars it carries.
class LevelState : public platform::Ref {
public:
    static LevelState* create();
    bool init();

    virtual int getLevelID() const;
    virtual void setLevelID(int value);
    // Open (playable); a level counts as complete from the moment it opens.
    virtual bool getIsComplete() const;
    virtual void setIsComplete(bool value);
    // The road to this level is to be drawn in by animation now.
    virtual bool getIsShowPathAnimate() const;
    virtual void setIsShowPathAnimate(bool value);
    // The road is shown fully drawn.
    virtual bool getIsShowPath() const;
    virtual void setIsShowPath(bool value);
    virtual int getStarNum() const;
    virtual void setStarNum(int value);

private:
    int levelID = 0;
    bool isComplete = false;
    bool isShowPathAnimate = false;
    bool isShowPath = false;
    int starNum = 0;
};
