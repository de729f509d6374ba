#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one world-map button, as the file writes them; each
// consumer converts a value where it uses it. A missing key leaves its field empty.
class LevelButtonDef : public platform::Ref {
public:
    static LevelButtonDef* create();
    bool init();

    virtual platform::String* getMapPos() const;
    virtual void setMapPos(platform::String* value);
    virtual platform::String* getOpenPathFile() const;
    virtual void setOpenPathFile(platform::String* value);
    virtual platform::String* getClosePathFile() const;
    virtual void setClosePathFile(platform::String* value);
    virtual platform::String* getPathPos() const;
    virtual void setPathPos(platform::String* value);
    virtual platform::String* getPathDirection() const;
    virtual void setPathDirection(platform::String* value);
    virtual platform::String* getButtonID() const;
    virtual void setButtonID(platform::String* value);

private:
    platform::RefPtr<platform::String> MapPos;
    platform::RefPtr<platform::String> OpenPathFile;
    platform::RefPtr<platform::String> ClosePathFile;
    platform::RefPtr<platform::String> PathPos;
    platform::RefPtr<platform::String> PathDirection;
    platform::RefPtr<platform::String> ButtonID;
};
