#pragma once

#include <rapidjson/document.h>

namespace engine2d::extension
{

// Typed reads of members of a parsed RapidJSON document, each with a default for a member that
// is absent or null, so that the editor-file readers never test presence or types themselves.
// A member of another JSON type than the one asked for also gives the default (booleans: only
// the literal true reads as true). Results that point into the document live as long as it.
// Holds no state: the singleton gives call sites an object to call through, and a worker
// thread reads through an instance of its own, which the main thread's purge cannot delete.
class JsonHelper
{
public:
    JsonHelper() = default;

    // Created on first use. purgeHelper deletes it; the next sharedHelper makes a new one.
    // Main thread only.
    static JsonHelper* sharedHelper();
    static void purgeHelper();

    // root[key]; the shared null value when root is no object or has no such member.
    const rapidjson::Value& getSubDict(const rapidjson::Value& root, const char* key) const;
    // Element index of the array root[key]; the shared null value when there is none.
    const rapidjson::Value& getSubDictAt(const rapidjson::Value& root, const char* key,
                                         int index) const;
    const rapidjson::Value& getDictFromArray(const rapidjson::Value& root, const char* key,
                                             int index) const;
    // Element index of the array itself; the shared null value when there is none.
    const rapidjson::Value& getItemAt(const rapidjson::Value& array, int index) const;

    // A number that is not an int is truncated toward zero when it fits an int.
    int getIntValue(const rapidjson::Value& root, const char* key, int defaultValue = 0) const;
    // A number beyond the float range gives the default.
    float getFloatValue(const rapidjson::Value& root, const char* key,
                        float defaultValue = 0.0f) const;
    // True only for the literal true; any other present value is false.
    bool getBoolValue(const rapidjson::Value& root, const char* key,
                      bool defaultValue = false) const;
    // Points into the document.
    const char* getStringValue(const rapidjson::Value& root, const char* key,
                               const char* defaultValue = nullptr) const;
    int getArrayCount(const rapidjson::Value& root, const char* key, int defaultValue = 0) const;
    float getFloatFromArray(const rapidjson::Value& root, const char* key, int index,
                            float defaultValue = 0.0f) const;
    const char* getStringFromArray(const rapidjson::Value& root, const char* key, int index,
                                   const char* defaultValue = nullptr) const;

    bool exists(const rapidjson::Value& value) const;
    // A member whose value is null counts.
    bool hasMember(const rapidjson::Value& root, const char* key) const;
    bool hasIndex(const rapidjson::Value& value, int index) const;
};

} // namespace engine2d::extension
