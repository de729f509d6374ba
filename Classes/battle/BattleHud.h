#pragma once

#include <vector>

#include "platform/core/Geometry.h"

class KoUIController;

// What the parts of one battle (its rings, its units' step, its wave launcher) see of the HUD:
// the map's pan and zoom, where the HUD covers the map, whether the guided tour is up, and the
// start button's once-a-frame refresh. The HUD implements it, so that no part includes it.
class BattleHud {
public:
    virtual KoUIController* getNodeControl() const = 0;
    virtual std::vector<platform::Rect> panelRects() const = 0;
    virtual bool tutorialShown() const = 0;
    virtual void refreshWaveCall() = 0;

protected:
    ~BattleHud() = default;
};
