/*
 * Keeps a map from class names to creation functions in one shared instance; createObject looks a
 * name up and calls the function stored for it.
 */
#include "extension/ui/ObjectFactory.h"

#include "core/log/SGLog.h"

namespace engine2d::extension
{

ObjectFactory* ObjectFactory::getInstance()
{
    // Constructed on the first call; later calls return the same object.
    static ObjectFactory factory;
    return &factory;
}

void ObjectFactory::registerType(const std::string& className, Instance instance)
{
    m_types[className] = std::move(instance);
}

SGObject* ObjectFactory::createObject(const std::string& className) const
{
    auto found = m_types.find(className);
    if (found == m_types.end())
    {
        SGLogFormat("ObjectFactory: no class \"%s\" registered", className.c_str());
        return nullptr;
    }
    // May still be null, when the registered function cannot make its object.
    return found->second();
}

bool ObjectFactory::isRegistered(const std::string& className) const
{
    return m_types.count(className) > 0;
}

void ObjectFactory::removeAll()
{
    m_types.clear();
}

} // namespace engine2d::extension
