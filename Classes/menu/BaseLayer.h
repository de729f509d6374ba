#pragma once

#include "platform/scene/Layer.h"

namespace platform {
class Node;
}

// The base of the main menu and the world map: the phone's back key opens the exit prompt.
class BaseLayer : public platform::Layer {
public:
    // The exit prompt's tag, and its depth when the back key opens it.
    static constexpr int kExitPromptTag = 10000001;
    static constexpr int kExitPromptBackKeyZOrder = 10000000;
    // The prompt's buttons.
    static constexpr int kExitOkTag = 0;
    static constexpr int kExitCancelTag = 1;

    static BaseLayer* create();
    bool init() override;
    // The back key: the touch sound, then the exit prompt unless one already shows.
    void keyBackClicked() override;
    // The prompt's buttons: cancel closes it, OK ends the game.
    virtual void exitBtnCallback(platform::Node* button);

protected:
    // A new exit prompt calling this layer back; the caller adds it.
    platform::Node* createExitPrompt();
};
