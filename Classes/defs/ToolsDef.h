#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one battle tool, as the file writes them; each consumer
// converts a value where it uses it. A missing key leaves its field empty.
class ToolsDef : public platform::Ref {
public:
    static ToolsDef* create();
    bool init();

    virtual platform::String* getDes() const;
    virtual void setDes(platform::String* value);
    virtual platform::String* getType() const;
    virtual void setType(platform::String* value);
    virtual platform::String* getPrice() const;
    virtual void setPrice(platform::String* value);
    virtual platform::String* getName() const;
    virtual void setName(platform::String* value);
    virtual platform::String* getToolsID() const;
    virtual void setToolsID(platform::String* value);
    virtual platform::String* getToolsFunc() const;
    virtual void setToolsFunc(platform::String* value);

private:
    platform::RefPtr<platform::String> Des;
    platform::RefPtr<platform::String> Type;
    platform::RefPtr<platform::String> Price;
    platform::RefPtr<platform::String> Name;
    platform::RefPtr<platform::String> ToolsID;
    platform::RefPtr<platform::String> ToolsFunc;
};
