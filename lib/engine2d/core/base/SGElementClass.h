#pragma once

namespace engine2d
{

class SGObject;

// The one class of object an engine-owned container holds, which the engine reads its elements
// as: the class's script name for messages and the test that an object is of it or derives
// from it. A container that knows its element class refuses every other object, so nothing
// puts in an element the engine would misread (scripts change an engine object's containers
// through the owner only, SGContainerOwner.h). Defined once per class as a constant
// (elementClassOf) and kept by address.
struct SGElementClass
{
    const char* name;
    bool (*isInstance)(const SGObject* object);
};

template <typename T> bool isObjectOfClass(const SGObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

template <typename T> constexpr SGElementClass elementClassOf(const char* name)
{
    return SGElementClass{name, &isObjectOfClass<T>};
}

// The class name of the object as scripts see it: its dynamic type without namespaces.
const char* elementClassNameOf(const SGObject* object);

} // namespace engine2d
