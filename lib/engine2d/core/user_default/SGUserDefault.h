#pragma once

#include "core/xml/property_list.h"

#include <map>
#include <string>

namespace engine2d
{

// Persistent typed settings by string key. Values live in a store file in the writable folder
// ("UserDefault.plist"), read when the instance is made and written whole, atomically, by
// flush. Values still in the older settings file "UserDefault.xml" (cache folder) move to the
// store the first time their key is read or written; that file empties itself and is then
// deleted. Main thread only.
class SGUserDefault
{
public:
    // The instance, created with the store read on first use.
    static SGUserDefault* sharedUserDefault();
    // Writes values not yet flushed, destroys the instance and forgets the file paths; the
    // next sharedUserDefault starts again from the files. Test fixtures call it too.
    static void purgeSharedUserDefault();

    // A value of another kind is converted (a string read as an integer gives its leading
    // number, a number read as a string its decimal text); an absent key gives the default.
    // A null key gives the default.
    bool getBoolForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key);
    float getFloatForKey(const char* key, float defaultValue);
    double getDoubleForKey(const char* key);
    double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    // Stored in memory until flush. A null key is ignored.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the store file now when something changed since it was read or last written.
    // False (logged) when the file cannot be written; the values stay pending.
    bool flush();

    // Whether the store file (the one getXMLFilePath names) can be opened for reading.
    static bool isXMLFileExist();
    // The file the values are stored in, an XML property list: the writable folder followed
    // by "UserDefault.plist", fixed when first asked for.
    static std::string getXMLFilePath();
    // The older settings file: the cache folder followed by "UserDefault.xml", fixed when
    // first asked for.
    static std::string getLegacyFilePath();

private:
    SGUserDefault();

    // The value under the key from the older file (moved into the store and flushed), else
    // from the store; null when neither has it.
    const PropertyListValue* findValue(const char* key, PropertyListValue::Kind legacyKind,
                                       bool isFloat);
    void storeValue(const char* key, PropertyListValue value);
    void loadStore();

    std::map<std::string, PropertyListValue> m_values;
    bool m_isDirty = false;
};

} // namespace engine2d
