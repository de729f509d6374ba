/*
 * Gives each test fresh progress and wallet state by pointing the shared FileUtils at temporary
 * folders and dropping the singletons. SetUp sets both paths and writes the button definitions
 * before it calls restart(), so the first use of a singleton finds them in place. TearDown drops
 * the singletons before it puts the old resource root back.
 */
#include "SaveFixture.h"

#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"

void SaveFixture::SetUp() {
    platform::FileUtils& files = platform::FileUtils::shared();
    previousResourceRoot = files.getResourceRoot();
    files.setWritablePath(saves.folder());
    files.setResourceRoot(content.folder());
    // The level number is used throughout: LevelButton3.plist has MapPos {3,0}, road3.png and
    // ButtonID 3.
    for (int i = 1; i <= LevelBLL::kLevelCount; ++i) {
        std::string id = std::to_string(i);
        content.write("data/modelData/LevelButton" + id + ".plist",
                      plist("<key>MapPos</key><string>{" + id +
                            ",0}</string>"
                            "<key>OpenPathFile</key><string>road" +
                            id +
                            ".png</string>"
                            "<key>ClosePathFile</key><string>shut" +
                            id +
                            ".png</string>"
                            "<key>PathPos</key><string>{0,0}</string>"
                            "<key>PathDirection</key><string>0</string>"
                            "<key>ButtonID</key><string>" +
                            id + "</string>"));
    }
    restart();
}

void SaveFixture::TearDown() {
    restart();
    platform::FileUtils::shared().setResourceRoot(previousResourceRoot);
    platform::AutoreleasePool::shared().drain();
}

void SaveFixture::restart() {
    LevelBLL::purgeSharedLevelBLL();
    PlayerBLL::purgeSharePlayerBLL();
    // Settings live outside the two singletons, so they are reloaded as well.
    platform::Settings::shared().reload();
}

platform::Dictionary* SaveFixture::savedFile(const std::string& name) const {
    return platform::PropertyList::readDictionary(saves.file(name));
}

// dictBody goes in unchanged, so callers write the key and value tags themselves.
std::string SaveFixture::plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody +
           "</dict></plist>\n";
}
