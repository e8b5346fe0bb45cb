#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine2d
{
class SGObject;
}

namespace engine2d::extension
{

// Creates engine objects by class name, for the readers of editor files. Classes are
// registered by explicit calls at start-up (see ui::registerWidgetFactories), never by
// static initialisers, which the linker may drop. Main thread only.
class ObjectFactory
{
public:
    // Returns a new autoreleased object, or null when it cannot be made.
    using Instance = std::function<SGObject*()>;

    static ObjectFactory* getInstance();

    // A later registration of the same name replaces the earlier one.
    void registerType(const std::string& className, Instance instance);
    // Autoreleased; null, after logging, for a name nobody registered.
    SGObject* createObject(const std::string& className) const;
    bool isRegistered(const std::string& className) const;
    // Forgets every registration (test fixtures).
    void removeAll();

private:
    std::map<std::string, Instance> m_types;
};

} // namespace engine2d::extension
