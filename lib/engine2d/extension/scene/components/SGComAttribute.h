#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/node/SGComponent.h"
#include "extension/scene/components/SceneComponentData.h"

#include <rapidjson/document.h>

namespace engine2d::extension
{

// A typed key-value store attached to a game object. Values set by scripts are kept boxed by
// key; a key never set is looked up in the JSON document that the component's scene entry
// names.
class SGComAttribute : public SGComponent
{
public:
    SGComAttribute();

    // Autoreleased, its dictionary made; named "SGComAttribute".
    static SGComAttribute* create();

    bool init() override;
    // Accepts an entry whose file data names a JSON file of resource type 0 and parses that
    // file into the component's document. False for a null record, a missing datum, another
    // resource type, or a file that cannot be read or parsed.
    bool loadFromSceneData(SceneComponentData* data) override;

    // Each replaces any value under the key.
    void setInt(const char* key, int value);
    void setFloat(const char* key, float value);
    void setBool(const char* key, bool value);
    void setCString(const char* key, const char* value);

    // A value set under the key, when it has the type asked for (else the default); for a key
    // never set, the document's member of that name read with the fixed fallback 0 (false,
    // null) when the document has one, else the default. getCString points into the store or
    // the document.
    int getInt(const char* key, int defaultValue = 0) const;
    float getFloat(const char* key, float defaultValue = 0.0f) const;
    bool getBool(const char* key, bool defaultValue = false) const;
    const char* getCString(const char* key, const char* defaultValue = nullptr) const;

private:
    // The stored object under the key, or null; refused keys (null) read as absent.
    SGObject* stored(const char* key) const;
    bool documentHas(const char* key) const;
    void store(const char* key, SGObject* value);

    Retained<SGDictionary> m_attributes;
    rapidjson::Document m_document;
};

} // namespace engine2d::extension
