#pragma once

#include <cstddef>

#include "platform/core/Dictionary.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The loop every definition loader runs: read the file, then hand each expected key's text to
// the record's setter, reporting the keys the file lacks. The reports name the loader's own
// source, function and line, as if the loader had checked each key itself.
class DefinitionReader {
public:
    struct Site {
        const char* file;
        const char* function;
        int line;
    };
    template <class Record> struct Field {
        const char* key;
        void (Record::*set)(platform::String*);
        // A key the content may leave out: its absence is not reported.
        bool optional = false;
    };

    // Fills a new autoreleased record from the file at path, keeping the dictionary read in
    // dict (an empty one when the file yields none).
    template <class Record, std::size_t N>
    static Record* load(const char* path, const char* loaderName, const Field<Record> (&fields)[N],
                        platform::RefPtr<platform::Dictionary>& dict, const Site& site) {
        dict = readDictionary(path, site);
        Record* record = Record::create();
        for (const Field<Record>& field : fields) {
            (record->*field.set)(field.optional ? dict->valueForKey(field.key)
                                                : lookUp(*dict, loaderName, field.key, site));
        }
        return record;
    }

private:
    // The file's dictionary, or an empty one after reporting "dict Not NULL!".
    static platform::Dictionary* readDictionary(const char* path, const Site& site);
    // The key's text, or null after reporting "<loader>:<key> Not NULL!". A value that is not
    // text (a nested dictionary or array) cannot reach a record and counts as missing.
    static platform::String* lookUp(const platform::Dictionary& dict, const char* loaderName,
                                    const char* key, const Site& site);
};
