#pragma once

#include "platform/core/Array.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The player as the wallet holds it in memory. Only the money is used: it is the very string
// stored under "kMoney" in the player save.
class PlayerObject : public platform::Ref {
public:
    static PlayerObject* create();
    bool init();

    virtual platform::Array* getSkills() const;
    virtual void setSkills(platform::Array* value);
    virtual platform::String* getMoney() const;
    virtual void setMoney(platform::String* value);
    virtual platform::Dictionary* getCompleteLevels() const;
    virtual void setCompleteLevels(platform::Dictionary* value);
    virtual platform::String* getName() const;
    virtual void setName(platform::String* value);
    virtual platform::Array* getTools() const;
    virtual void setTools(platform::Array* value);

private:
    platform::RefPtr<platform::Array> skills;
    platform::RefPtr<platform::String> money;
    platform::RefPtr<platform::Dictionary> completeLevels;
    platform::RefPtr<platform::String> name;
    platform::RefPtr<platform::Array> tools;
};
