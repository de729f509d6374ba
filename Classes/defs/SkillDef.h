#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one skill, as the file writes them; each consumer
// converts a value where it uses it. A missing key leaves its field empty.
class SkillDef : public platform::Ref {
public:
    static SkillDef* create();
    bool init();

    virtual platform::String* getFuncDes() const;
    virtual void setFuncDes(platform::String* value);
    virtual platform::String* getSkillID() const;
    virtual void setSkillID(platform::String* value);
    virtual platform::String* getIconPath() const;
    virtual void setIconPath(platform::String* value);
    virtual platform::String* getType() const;
    virtual void setType(platform::String* value);
    virtual platform::String* getPrice() const;
    virtual void setPrice(platform::String* value);
    virtual platform::String* getName() const;
    virtual void setName(platform::String* value);
    virtual platform::String* getDes() const;
    virtual void setDes(platform::String* value);
    virtual platform::String* getSkillFunc() const;
    virtual void setSkillFunc(platform::String* value);

private:
    platform::RefPtr<platform::String> FuncDes;
    platform::RefPtr<platform::String> SkillID;
    platform::RefPtr<platform::String> IconPath;
    platform::RefPtr<platform::String> Type;
    platform::RefPtr<platform::String> Price;
    platform::RefPtr<platform::String> Name;
    platform::RefPtr<platform::String> Des;
    platform::RefPtr<platform::String> SkillFunc;
};
