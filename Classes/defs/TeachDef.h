/*
 * Declares the record that carries one tutorial page from its definition file to the code that
 * shows it. TeachDefBLL creates and fills it through the setters, and later code reads it through
 * the getters.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The text values of the definition file of one tutorial page, as the file writes them; each
// consumer converts a value where it uses it. A missing key leaves its field empty.
class TeachDef : public platform::Ref {
public:
    static TeachDef* create();
    bool init();

    virtual platform::String* getTipFile() const;
    // The key table takes the address of each setter, so all of them must keep this signature.
    // They are virtual, and a call through such a pointer still reaches an override.
    virtual void setTipFile(platform::String* value);
    virtual platform::String* getTeachID() const;
    virtual void setTeachID(platform::String* value);
    virtual platform::String* getTipPos() const;
    virtual void setTipPos(platform::String* value);
    virtual platform::String* getArrowDirection() const;
    virtual void setArrowDirection(platform::String* value);
    virtual platform::String* getArrowFile() const;
    virtual void setArrowFile(platform::String* value);
    virtual platform::String* getWindowPos() const;
    virtual void setWindowPos(platform::String* value);
    virtual platform::String* getName() const;
    virtual void setName(platform::String* value);
    virtual platform::String* getWindowsFile() const;
    virtual void setWindowsFile(platform::String* value);
    virtual platform::String* getArrowPos() const;
    virtual void setArrowPos(platform::String* value);
    virtual platform::String* getTeachDes() const;
    virtual void setTeachDes(platform::String* value);

private:
    // Each RefPtr holds a reference of its own, so a string lives at least as long as this record
    // keeps it. The order of the fields does not matter to the reader, which goes by key.
    platform::RefPtr<platform::String> TipFile;
    platform::RefPtr<platform::String> TeachID;
    platform::RefPtr<platform::String> TipPos;
    platform::RefPtr<platform::String> ArrowDirection;
    platform::RefPtr<platform::String> ArrowFile;
    platform::RefPtr<platform::String> WindowPos;
    platform::RefPtr<platform::String> Name;
    platform::RefPtr<platform::String> WindowsFile;
    platform::RefPtr<platform::String> ArrowPos;
    platform::RefPtr<platform::String> TeachDes;
};
