/*
 * Holds plain values with no logic between them; LevelBLL::refreshData makes one per level and
 * keeps the flags consistent.
 */
#include "Classes/save/LevelState.h"

LevelState* LevelState::create() {
    return platform::createWithInit<LevelState>();
}

bool LevelState::init() {
    return true;
}

int LevelState::getLevelID() const {
    return levelID;
}

void LevelState::setLevelID(int value) {
    levelID = value;
}

bool LevelState::getIsComplete() const {
    return isComplete;
}

void LevelState::setIsComplete(bool value) {
    isComplete = value;
}

bool LevelState::getIsShowPathAnimate() const {
    return isShowPathAnimate;
}

void LevelState::setIsShowPathAnimate(bool value) {
    isShowPathAnimate = value;
}

bool LevelState::getIsShowPath() const {
    return isShowPath;
}

void LevelState::setIsShowPath(bool value) {
    isShowPath = value;
}

// Stays 0 for a level that is not open, because refreshData sets the stars only on open ones.
int LevelState::getStarNum() const {
    return starNum;
}

void LevelState::setStarNum(int value) {
    starNum = value;
}
