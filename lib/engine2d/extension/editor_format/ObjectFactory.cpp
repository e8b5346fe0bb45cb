/*
 * Keeps a map from class names to create functions and makes objects by calling them. Component
 * and widget creation first translate the name through a fixed table, then use the same lookup as
 * plain creation. Registration must come before creation, and a purge drops the records with the
 * instance, so classes have to be registered again after it.
 */
#include "extension/editor_format/ObjectFactory.h"

namespace engine2d::extension
{

namespace
{

ObjectFactory* sharedInstance = nullptr;

struct NameMapping
{
    const char* fileName;
    const char* registryName;
};

// Scene files name the node a component draws; one render component serves them all.
constexpr NameMapping kComponentNames[] = {
    {"SGSprite", "SGComRender"},
    {"SGTMXTiledMap", "SGComRender"},
    {"SGParticleSystemQuad", "SGComRender"},
    {"SGArmature", "SGComRender"},
    {"GUIComponent", "SGComRender"},
    {"SGComAudio", "SGComAudio"},
    {"SGBackgroundAudio", "SGComAudio"},
    {"SGComController", "SGComController"},
    {"SGComAttribute", "SGComAttribute"},
    {"SGScene", "SGScene"},
};

constexpr NameMapping kLegacyWidgetNames[] = {
    {"Panel", "Layout"},
    {"TextArea", "Label"},
    {"TextButton", "Button"},
};

// A name not in the table passes through unchanged: "TextButton" becomes "Button", and "Button"
// stays as it is.
template <size_t N>
std::string mappedName(const std::string& name, const NameMapping (&mappings)[N])
{
    for (const NameMapping& mapping : mappings)
    {
        if (name == mapping.fileName)
        {
            return mapping.registryName;
        }
    }
    return name;
}

} // namespace

ObjectFactory::TInfo::TInfo(const std::string& name, Instance function)
    : className(name), createFunction(function)
{
    // The registry copies the record, and the copy constructor does not register, so this does not
    // recurse.
    ObjectFactory::sharedFactory()->registerClass(*this);
}

// Clears this record only; the registry's own copy keeps working after the original is gone.
ObjectFactory::TInfo::~TInfo()
{
    className.clear();
    createFunction = nullptr;
}

ObjectFactory::~ObjectFactory()
{
    m_registry.clear();
}

ObjectFactory* ObjectFactory::sharedFactory()
{
    if (sharedInstance == nullptr)
    {
        sharedInstance = new ObjectFactory();
    }
    return sharedInstance;
}

void ObjectFactory::purgeFactory()
{
    delete sharedInstance;
    sharedInstance = nullptr;
}

void ObjectFactory::registerClass(const TInfo& info)
{
    // emplace leaves an existing entry alone, so a record without a function also holds its name
    // against later ones.
    m_registry.emplace(info.className, info);
}

SGObject* ObjectFactory::createByClassName(const std::string& name) const
{
    const auto record = m_registry.find(name);
    if (record == m_registry.end() || record->second.createFunction == nullptr)
    {
        return nullptr;
    }
    return record->second.createFunction();
}

SGObject* ObjectFactory::createComponentByClassName(const std::string& name) const
{
    // "SGSprite" is looked up as "SGComRender", so a class registered under "SGSprite" itself is
    // not reached from here.
    return createByClassName(mappedName(name, kComponentNames));
}

SGObject* ObjectFactory::createWidgetByClassName(const std::string& name) const
{
    return createByClassName(mappedName(name, kLegacyWidgetNames));
}

bool ObjectFactory::isRegistered(const std::string& name) const
{
    return m_registry.count(name) != 0;
}

} // namespace engine2d::extension
