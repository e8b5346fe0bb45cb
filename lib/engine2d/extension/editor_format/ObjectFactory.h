#pragma once

#include <map>
#include <string>

namespace engine2d
{
class SGObject;
}

namespace engine2d::extension
{

// Creates engine objects from the class names written in editor files: widgets, widget
// readers, scene components. Classes make themselves known with a name and a create function;
// the first registration of a name wins, so registering a set again changes nothing. Each area
// registers its classes from an explicit function called at start-up (and by its tests),
// never from static initialisers alone, which the linker drops from static libraries.
// Main thread only.
class ObjectFactory
{
public:
    // A new autoreleased object, a shared instance, or null; the trigger conditions and
    // actions of scenes alone come new with a reference the caller owns.
    using Instance = SGObject* (*)();

    // One registry record. Building one from a name and a function registers it at once.
    struct TInfo
    {
        TInfo() = default;
        TInfo(const std::string& name, Instance function);
        TInfo(const TInfo& other) = default;
        TInfo& operator=(const TInfo& other) = default;
        ~TInfo();

        std::string className;
        Instance createFunction = nullptr;
    };

    virtual ~ObjectFactory();

    // Created with an empty registry on first use; lives for the whole run.
    static ObjectFactory* sharedFactory();

    // Empties the registry, for test fixtures that need a fresh one.
    static void purgeFactory();

    // Stores a copy unless the name is registered already.
    void registerClass(const TInfo& info);

    // The create function's result; null for an unknown name or a record without function.
    SGObject* createByClassName(const std::string& name) const;
    // Maps the scene file's class names to the registered component names first.
    SGObject* createComponentByClassName(const std::string& name) const;
    // Maps the legacy widget class names ("Panel", "TextArea", "TextButton") first.
    SGObject* createWidgetByClassName(const std::string& name) const;

    bool isRegistered(const std::string& name) const;

private:
    ObjectFactory() = default;

    std::map<std::string, TInfo> m_registry;
};

} // namespace engine2d::extension
