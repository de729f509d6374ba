/*
 * Supplies the two checked lookups behind the loading template, each of which reports a failure at
 * the caller's site and lets loading go on.
 */
#include "Classes/defs/DefinitionReader.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

platform::Dictionary* DefinitionReader::readDictionary(const char* path, const Site& site) {
    // A null path is never opened and ends like an unreadable file; the empty dictionary then lets
    // the loader dereference the result.
    platform::Dictionary* dict = path ? platform::PropertyList::readDictionary(path) : nullptr;
    if (!dict) {
        platform::reportAssert("dict Not NULL!", site.file, site.function, site.line);
        dict = platform::Dictionary::create();
    }
    return dict;
}

platform::String* DefinitionReader::lookUp(const platform::Dictionary& dict, const char* loaderName,
                                           const char* key, const Site& site) {
    platform::String* value = dict.valueForKey(key);
    if (!value) {
        std::string message = std::string(loaderName) + ":" + key + " Not NULL!";
        platform::reportAssert(message.c_str(), site.file, site.function, site.line);
    }
    return value;
}
