/*
 * Asks the director for the scale factor on every call, caching nothing.
 */
#include "Classes/map/ScreenHelper.h"

#include "platform/scene/Director.h"

bool ScreenHelper::isRetina() {
    return platform::Director::getInstance()->getContentScaleFactor() == 2.0f;
}
