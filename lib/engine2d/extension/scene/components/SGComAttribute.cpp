/*
 * Answers typed lookups from two layers: boxed values in a dictionary, then a parsed JSON
 * document. The setters go through store and the getters through stored, and a getter turns to the
 * document only when the dictionary has no entry for the key. init must run before any setter,
 * because it makes the dictionary.
 */
#include "extension/scene/components/SGComAttribute.h"

#include "core/base/SGBool.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/json_file.h"
#include "extension/scene/components/create_initialized.h"
#include "extension/scene/components/scene_entry.h"
#include "extension/scene/components/scene_files.h"

namespace engine2d::extension
{

namespace
{

// The file data sits at member 3 of a CSB attribute entry.
constexpr unsigned int kCsbFileData = 3;

} // namespace

SGComAttribute::SGComAttribute()
{
    setName("SGComAttribute");
}

SGComAttribute* SGComAttribute::create()
{
    return createInitialized<SGComAttribute>();
}

bool SGComAttribute::init()
{
    m_attributes.reset(SGDictionary::create());
    return m_attributes.get() != nullptr;
}

bool SGComAttribute::loadFromSceneData(SceneComponentData* data)
{
    SceneEntry entry;
    if (!readSceneEntry(data, kCsbFileData, entry) || !entry.hasPath || entry.resourceType != 0)
    {
        return false;
    }
    // The class name stands in for an empty name. The name is set before the file is read, so it
    // stays changed even when the load then fails.
    setName(entry.name.empty() ? entry.className : entry.name);
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(entry.path);
    // Parsed into a local document and swapped in only on success, so a failed load keeps the
    // earlier data.
    rapidjson::Document document;
    if (readJsonFile(kSceneReaderName, fullPath, document) != JsonFileRead::kParsed)
    {
        return false;
    }
    m_document.Swap(document);
    return true;
}

void SGComAttribute::setInt(const char* key, int value)
{
    store(key, SGInteger::create(value));
}

void SGComAttribute::setFloat(const char* key, float value)
{
    store(key, SGFloat::create(value));
}

void SGComAttribute::setBool(const char* key, bool value)
{
    store(key, SGBool::create(value));
}

void SGComAttribute::setCString(const char* key, const char* value)
{
    // A null is stored as empty text, so the key counts as set and hides the document's member.
    store(key, SGString::create(value != nullptr ? value : ""));
}

int SGComAttribute::getInt(const char* key, int defaultValue) const
{
    if (SGObject* value = stored(key))
    {
        // A value of another type ends the lookup without trying the document: after
        // setFloat("hp", 5), getInt("hp", 1) answers 1. The other getters follow the same rule.
        auto* boxed = dynamic_cast<SGInteger*>(value);
        return boxed != nullptr ? boxed->getValue() : defaultValue;
    }
    return documentHas(key) ? sceneJson().getIntValue(m_document, key, 0) : defaultValue;
}

float SGComAttribute::getFloat(const char* key, float defaultValue) const
{
    if (SGObject* value = stored(key))
    {
        auto* boxed = dynamic_cast<SGFloat*>(value);
        return boxed != nullptr ? boxed->getValue() : defaultValue;
    }
    return documentHas(key) ? sceneJson().getFloatValue(m_document, key, 0.0f) : defaultValue;
}

bool SGComAttribute::getBool(const char* key, bool defaultValue) const
{
    if (SGObject* value = stored(key))
    {
        auto* boxed = dynamic_cast<SGBool*>(value);
        return boxed != nullptr ? boxed->getValue() : defaultValue;
    }
    return documentHas(key) ? sceneJson().getBoolValue(m_document, key, false) : defaultValue;
}

// Copy the text if it must outlast a later setCString on the same key or another load, since
// either can free what the pointer refers to.
const char* SGComAttribute::getCString(const char* key, const char* defaultValue) const
{
    if (SGObject* value = stored(key))
    {
        auto* boxed = dynamic_cast<SGString*>(value);
        return boxed != nullptr ? boxed->getCString() : defaultValue;
    }
    return documentHas(key) ? sceneJson().getStringValue(m_document, key, nullptr) : defaultValue;
}

SGObject* SGComAttribute::stored(const char* key) const
{
    if (key == nullptr || !m_attributes)
    {
        return nullptr;
    }
    return m_attributes->objectForKey(std::string(key));
}

bool SGComAttribute::documentHas(const char* key) const
{
    // The document is a JSON null until a file is loaded, and a file's root may be an array;
    // members can be looked up only in an object, so that test comes first.
    return key != nullptr && m_document.IsObject() && sceneJson().hasMember(m_document, key);
}

void SGComAttribute::store(const char* key, SGObject* value)
{
    // Values set before init are dropped here, as are those under a null key.
    if (key == nullptr || !m_attributes || value == nullptr)
    {
        return;
    }
    m_attributes->setObject(value, std::string(key));
}

} // namespace engine2d::extension
