#pragma once

namespace engine2d
{

// The engine object that owns a container it hands to scripts as its own (a node's children,
// an armature's bones), and the functions of that object through which a script changes it.
// The owner keeps state beside the container that only those functions keep right (a child's
// parent and running state, raw pointers to bones, a selected index), so a container that
// knows its owner refuses every change a script makes to it directly; the owner's C++ code
// changes it as before. Defined once per owner as a constant and kept by address.
struct SGContainerOwner
{
    const char* className;
    // The owner's functions a script calls instead, for the message; null when scripts cannot
    // change the container at all.
    const char* changeFunctions;
};

// Logs that a script's change (the operation) of the container (its class and id) is refused
// because the owner holds it.
void logScriptChangeRefused(const SGContainerOwner& owner, const char* containerClass,
                            unsigned int containerId, const char* operation);

} // namespace engine2d
