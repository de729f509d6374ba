/*
 * Claims single touches at a priority of -1024 and lets one flag, touchAnswer_, decide whether
 * both touches and wheel zooms stop at this layer.
 */
#include "Classes/ui/KoPopLayer.h"

KoPopLayer* KoPopLayer::create() {
    return platform::createWithInit<KoPopLayer>();
}

bool KoPopLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchMode(platform::TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchPriority(-1024);
    setTouchEnabled(true);
    touchAnswer_ = true;
    return true;
}

bool KoPopLayer::touchBegan(platform::Touch* /*touch*/) {
    return touchAnswer_;
}

bool KoPopLayer::takesZoom(const platform::Point& /*at*/) {
    return touchAnswer_;
}

void KoPopLayer::setPanelPosition(platform::Node* panel, const platform::Point& position) {
    if (panel) {
        panel->setPosition(position);
    } else {
        // Naming Layer's version bypasses virtual dispatch, so a subclass whose setPosition
        // forwards here does not call itself.
        Layer::setPosition(position);
    }
}

platform::Point KoPopLayer::panelPosition(const platform::Node* panel) const {
    return panel ? panel->getPosition() : Layer::getPosition();
}
