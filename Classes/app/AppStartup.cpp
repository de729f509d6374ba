/*
 * Launches the game once and, on later calls, only reloads textures and tells listeners, with the
 * director's drawing view deciding between the two.
 */
#include "Classes/app/AppStartup.h"

#include "Classes/app/AppDelegate.h"
#include "platform/core/NotificationCenter.h"
#include "platform/render/DrawingView.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"

void appStartupEntry(int widthPixels, int heightPixels) {
    platform::Director* director = platform::Director::getInstance();
    // The launch handler gives the director its view, so finding one here means the game was
    // launched before.
    if (director->getDrawingView()) {
        platform::TextureCache::shared().reloadAllTextures();
        platform::NotificationCenter::shared().postNotification("event_come_to_foreground");
        return;
    }
    if (platform::DrawingView* view = platform::DrawingView::getCurrent()) {
        view->setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    }
    // The application object lives for the whole run.
    static AppDelegate application;
    application.run();
}
