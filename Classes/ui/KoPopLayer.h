#pragma once

#include "platform/scene/Layer.h"

// A modal layer: it claims and swallows every touch that reaches it, so nothing registered
// before it (the screen beneath) reacts while it is shown. Layers that carry their own buttons
// lower their priority to -128 after init: their menus, registered after them as children,
// are then asked first.
class KoPopLayer : public platform::Layer {
public:
    static KoPopLayer* create();
    bool init() override;
    bool touchBegan(platform::Touch* touch) override;
    // The wheel zooms nothing beneath a modal layer, as no touch reaches beneath it.
    bool takesZoom(const platform::Point& at) override;

protected:
    // For popups whose panel moves rather than the layer: their position is the panel's, or
    // the layer's own while they have no panel.
    void setPanelPosition(platform::Node* panel, const platform::Point& position);
    platform::Point panelPosition(const platform::Node* panel) const;

    // What touchBegan answers; true after init.
    bool touchAnswer_ = false;
};
